/*
 * Keeps the records as registered and the current ones in two parallel lists, plus records tied to
 * a time. Add and reset change both lists together, so an index means the same parameter in each.
 * Setters resolve a name or index, check the type and write the current record, or for setValueAt
 * a copy filed under index and time. Checkouts copy records out, while array hands out pointers to
 * the current ones. One non-recursive mutex guards the state: a method that locks must not be
 * called with it held, and the helpers that do not lock rely on their caller.
 */
#include "param_store.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace testhost {
namespace {

PF_ParamDef inputLayerDef() {
    PF_ParamDef def{};
    def.param_type = PF_Param_LAYER;
    return def;
}

// A name that fills all 32 bytes has no terminator, so the length is bounded by the array.
std::string boundedName(const A_char (&name)[32]) {
    return std::string(name, strnlen(name, sizeof name));
}

// Whether an integer record holds value once rounded half away from zero.
bool roundsIntoInt32(double value) {
    // The bounds are exclusive because a half rounds away from zero: 2147483647.5 would become
    // 2147483648, one too many, while 2147483647.4 still fits.
    return value > -2147483648.5 && value < 2147483647.5;  // false for NaN
}

std::string numberText(double value) {
    // 17 significant digits with sign, point and exponent take at most 24 characters, so 32 is
    // enough.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

bool ParamStore::holdsNumber(PF_ParamType type, double value) {
    switch (type) {
        case PF_Param_SLIDER:
        case PF_Param_POPUP:
            return roundsIntoInt32(value);
        case PF_Param_FIX_SLIDER:
        case PF_Param_ANGLE:
            // These records hold 16.16 fixed point, so the limit applies after scaling: 32767.5
            // fits, but 32768 becomes 2147483648 and is refused.
            return roundsIntoInt32(value * 65536.0);
        case PF_Param_CHECKBOX:
            return !std::isnan(value);
        default:
            return true;  // a float slider holds any double; other types take no number
    }
}

ParamStore::ParamStore() {
    reset();
}

void ParamStore::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    registered_.clear();
    current_.clear();
    pointers_.clear();
    uiUpdates_.clear();
    keyed_.clear();
    RegisteredParam layer;
    layer.def = inputLayerDef();
    registered_.push_back(layer);
    current_.push_back(layer.def);
}

PF_Err ParamStore::add(A_long index, const PF_ParamDef& def) {
    std::lock_guard<std::mutex> lock(mutex_);
    // With only the input layer present, -1 and 1 both append at index 1, while 0 and 2 are
    // refused.
    if (index != -1 && index != static_cast<A_long>(current_.size())) return PF_Err_INVALID_INDEX;
    RegisteredParam r;
    r.def = def;
    r.name = boundedName(def.name);
    // The text is copied into the record's own string, so reading it later does not depend on the
    // caller's pointer staying valid.
    if (def.param_type == PF_Param_CHECKBOX && def.u.bd.nameptr) r.checkboxLabel = def.u.bd.nameptr;
    if (def.param_type == PF_Param_POPUP && def.u.pd.namesptr) r.popupNames = def.u.pd.namesptr;
    registered_.push_back(r);
    current_.push_back(def);
    return PF_Err_NONE;
}

int ParamStore::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(current_.size());
}

RegisteredParam ParamStore::registered(int index) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (index < 0 || index >= static_cast<int>(registered_.size())) {
        throw ParamError("no parameter at index " + std::to_string(index));
    }
    return registered_[index];
}

int ParamStore::indexOf(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 1; i < registered_.size(); ++i) {
        if (registered_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// A non-empty name takes precedence over the index. The search starts at 1 to pass over the input
// layer, and the first of several equal names wins. An empty name leaves the index at -1, which
// throws.
int ParamStore::resolveLocked(const ParamRef& ref) const {
    if (ref.name.empty()) {
        if (ref.index < 0 || ref.index >= static_cast<int>(current_.size())) {
            throw ParamError("no parameter at index " + std::to_string(ref.index));
        }
        return ref.index;
    }
    for (size_t i = 1; i < registered_.size(); ++i) {
        if (registered_[i].name == ref.name) return static_cast<int>(i);
    }
    throw ParamError("no parameter named \"" + ref.name + "\"");
}

int ParamStore::resolve(const ParamRef& ref) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return resolveLocked(ref);
}

PF_ParamDef& ParamStore::currentRef(int index) {
    return current_[index];
}

PF_ParamDef ParamStore::current(int index) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (index < 0 || index >= static_cast<int>(current_.size())) {
        throw ParamError("no parameter at index " + std::to_string(index));
    }
    return current_[index];
}

// On a bad index the output is cleared as well, so the caller never goes on with stale contents.
PF_Err ParamStore::checkout(A_long index, PF_ParamDef* out) const {
    if (!out) return PF_Err_BAD_CALLBACK_PARAM;
    std::lock_guard<std::mutex> lock(mutex_);
    if (index < 0 || index >= static_cast<A_long>(current_.size())) {
        *out = PF_ParamDef{};
        return PF_Err_INVALID_INDEX;
    }
    *out = current_[index];
    return PF_Err_NONE;
}

PF_Err ParamStore::checkoutAt(A_long index, A_long time, PF_ParamDef* out) const {
    if (!out) return PF_Err_BAD_CALLBACK_PARAM;
    {
        // The lock ends with this block because checkout takes the same mutex again; holding it
        // across that call would lock it twice on one thread.
        std::lock_guard<std::mutex> lock(mutex_);
        const auto keyed = keyed_.find({index, time});
        if (keyed != keyed_.end()) {
            *out = keyed->second;
            return PF_Err_NONE;
        }
    }
    return checkout(index, out);
}

// Three records give four entries, the last one null. Appending to a deque leaves its elements
// where they are, but the pointer vector itself may move when it is rebuilt.
PF_ParamDef** ParamStore::array() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Rebuilt only when the count changed, so concurrent commands can share it.
    if (pointers_.size() != current_.size() + 1) {
        pointers_.clear();
        for (auto& def : current_)
            pointers_.push_back(&def);
        pointers_.push_back(nullptr);
    }
    return pointers_.data();
}

void ParamStore::setInputLayer(const PF_EffectWorld* world) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The world record is copied, so later changes to the caller's struct show up only after
    // another call.
    current_[0].u.ld = world ? *world : PF_LayerDef{};
}

void ParamStore::setValue(const ParamRef& p, double value) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int i = resolveLocked(p);
    applyValue(i, currentRef(i), value);
}

void ParamStore::setValueAt(const ParamRef& p, A_long time, double value) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int i = resolveLocked(p);
    const auto key = std::make_pair(i, time);
    const auto found = keyed_.find(key);
    // A second value for the same time starts from the record already kept there; a first one
    // copies the current record, with its flags and other fields as they are at that moment.
    PF_ParamDef d = found != keyed_.end() ? found->second : current_[i];
    // This throws on a value that does not fit, before the map is touched, so a failed call leaves
    // the earlier keyed record in place.
    applyValue(i, d, value);
    keyed_[key] = d;
}

// The range check comes before any write, so a refused value leaves the record unchanged. It also
// keeps lround within the range its result can hold.
void ParamStore::applyValue(int i, PF_ParamDef& d, double value) const {
    if (!holdsNumber(d.param_type, value)) {
        throw ParamError("parameter \"" + registered_[i].name + "\" cannot hold " + numberText(value));
    }
    switch (d.param_type) {
        case PF_Param_SLIDER:
            d.u.sd.value = static_cast<A_long>(std::lround(value));
            return;
        case PF_Param_FIX_SLIDER:
        case PF_Param_ANGLE:
            // Slider and angle share this field here; 1.5 is stored as 98304.
            d.u.ad.value = static_cast<PF_Fixed>(std::lround(value * 65536.0));
            return;
        case PF_Param_FLOAT_SLIDER:
            d.u.fs_d.value = value;
            return;
        case PF_Param_CHECKBOX:
            d.u.bd.value = value != 0 ? 1 : 0;
            return;
        case PF_Param_POPUP:
            d.u.pd.value = static_cast<A_long>(std::lround(value));
            return;
        // Types such as layer or colour pass holdsNumber and are turned away here.
        default:
            throw ParamError("parameter \"" + registered_[i].name + "\" takes no number");
    }
}

void ParamStore::setCheckbox(const ParamRef& p, bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int i = resolveLocked(p);
    PF_ParamDef& d = currentRef(i);
    if (d.param_type != PF_Param_CHECKBOX)
        throw ParamError("parameter \"" + registered_[i].name + "\" is no check box");
    d.u.bd.value = on ? 1 : 0;
}

void ParamStore::setColor(const ParamRef& p, A_u_char red, A_u_char green, A_u_char blue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int i = resolveLocked(p);
    PF_ParamDef& d = currentRef(i);
    if (d.param_type != PF_Param_COLOR)
        throw ParamError("parameter \"" + registered_[i].name + "\" is no colour");
    // Alpha is left as it was.
    d.u.cd.value.red = red;
    d.u.cd.value.green = green;
    d.u.cd.value.blue = blue;
}

// Only the flags are taken from def; a value it carries is ignored.
PF_Err ParamStore::updateUi(A_long index, const PF_ParamDef& def) {
    std::lock_guard<std::mutex> lock(mutex_);
    PF_Err result = PF_Err_NONE;
    if (index < 0 || index >= static_cast<A_long>(current_.size())) {
        result = PF_Err_INVALID_INDEX;
    } else {
        current_[index].ui_flags = def.ui_flags;
    }
    // Refused calls are logged too, with their error, so the list shows every call in order.
    uiUpdates_.push_back({index, def.ui_flags, result});
    return result;
}

std::vector<ParamUiUpdate> ParamStore::uiUpdates() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return uiUpdates_;
}

void ParamStore::clearUiUpdates() {
    std::lock_guard<std::mutex> lock(mutex_);
    uiUpdates_.clear();
}

PF_ParamUIFlags ParamStore::uiFlags(int index) const {
    // No lock here, since current takes it and also throws on a bad index.
    return current(index).ui_flags;
}

}  // namespace testhost
