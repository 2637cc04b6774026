// The parameters of one effect instance as the host holds them: the
// definitions exactly as add_param registered them, and the current values
// the host passes in the parameter array and checkout_param copies out.
// Index 0 is the input layer, which the host adds itself.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "params.h"

namespace testhost {

// A parameter by its host index or by its registered name.
struct ParamRef {
    ParamRef(int i) : index(i) {}
    ParamRef(const char* n) : name(n) {}
    ParamRef(std::string n) : name(std::move(n)) {}
    int index = -1;
    std::string name;
};

// An unknown parameter, or a value that does not fit its type.
class ParamError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

struct RegisteredParam {
    PF_ParamDef def{};          // exactly as registered, out-of-range defaults included
    std::string name;           // def.name
    std::string checkboxLabel;  // copy of the check box's nameptr text
    std::string popupNames;     // copy of the popup's namesptr text ("a|b|c")
};

struct ParamUiUpdate {
    A_long index;
    PF_ParamUIFlags uiFlags;
    PF_Err result;
};

class ParamStore {
  public:
    ParamStore();

    // Forgets every registered parameter; only the input layer remains.
    void reset();

    // add_param: index -1 (or the current count) appends; the definition is
    // copied as given. Other indices answer PF_Err_INVALID_INDEX.
    PF_Err add(A_long index, const PF_ParamDef& def);

    int count() const;  // input layer included
    int registeredCount() const { return count() - 1; }
    RegisteredParam registered(int index) const;  // throws ParamError when out of range
    int indexOf(const std::string& name) const;   // -1 when no parameter has that name
    int resolve(const ParamRef& ref) const;       // throws ParamError when unknown

    // The current value record at an index (a copy). Throws ParamError.
    PF_ParamDef current(int index) const;
    // Copies the current record; PF_Err_INVALID_INDEX when out of range.
    PF_Err checkout(A_long index, PF_ParamDef* out) const;
    // checkout_param at a time: the record of a value set for that time with
    // setValueAt, else the current record.
    PF_Err checkoutAt(A_long index, A_long time, PF_ParamDef* out) const;

    // The parameter array of a command: stable pointers to the current
    // records, entry 0 the input layer. Valid until the next add or reset.
    PF_ParamDef** array();

    // The world of the input layer (entry 0's u.ld); null clears it.
    void setInputLayer(const PF_EffectWorld* world);

    // Value setters. They write the value only (no clamping to the ranges),
    // so a test can also set values the UI would refuse. A number the record
    // cannot hold (NaN, an infinity, or beyond 32 bits once rounded for an
    // integer record) is a ParamError.
    void setValue(const ParamRef& p, double value);  // slider, float slider, angle (degrees),
                                                     // checkbox (0/1), popup (1-based item)
    // A value the parameter takes at one time only (a hold keyframe), as
    // setValue writes it: checkout_param at that time sees it, the parameter
    // array and every other time the current record. reset() forgets them.
    void setValueAt(const ParamRef& p, A_long time, double value);
    void setCheckbox(const ParamRef& p, bool on);
    void setColor(const ParamRef& p, A_u_char red, A_u_char green, A_u_char blue);
    void setPopup(const ParamRef& p, const std::string& item);  // item text or number
    // Text form: a number, "on"/"off", "R,G,B", or a popup item. Text that
    // does not fit is a ParamError quoting the text.
    void setFromText(const ParamRef& p, const std::string& text);

    // PF_UpdateParamUI: writes def.ui_flags into the current record at the
    // index (the registered one stays as registered) and records the call;
    // PF_Err_INVALID_INDEX when out of range.
    PF_Err updateUi(A_long index, const PF_ParamDef& def);
    std::vector<ParamUiUpdate> uiUpdates() const;
    void clearUiUpdates();

    // Current ui_flags at an index.
    PF_ParamUIFlags uiFlags(int index) const;

  private:
    // Whether setValue can store value in a record of this type.
    static bool holdsNumber(PF_ParamType type, double value);

    PF_ParamDef& currentRef(int index);                              // caller holds the lock
    void applyValue(int index, PF_ParamDef& d, double value) const;  // caller holds the lock
    int resolveLocked(const ParamRef& ref) const;

    mutable std::mutex mutex_;
    std::deque<RegisteredParam> registered_;
    std::deque<PF_ParamDef> current_;
    std::vector<PF_ParamDef*> pointers_;
    std::vector<ParamUiUpdate> uiUpdates_;
    std::map<std::pair<int, A_long>, PF_ParamDef> keyed_;  // (index, time) -> record
};

}  // namespace testhost
