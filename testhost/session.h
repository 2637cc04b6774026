// Drives one effect instance of a module through a Host, command by command,
// as the real host does. One Session is used by one thread at a time;
// sessions on several threads may share one Host.
//
// Sequence data ownership, as this host does it:
// - Every command gets the live sequence handle in in_data.sequence_data and,
//   preset, in out_data.sequence_data.
// - SEQUENCE_SETUP / RESETUP: the handle the module leaves in
//   out_data.sequence_data becomes the live one.
// - SEQUENCE_FLATTEN: when the module hands back a different (flat) handle,
//   the host keeps the flat one and disposes of the unflattened one after
//   the call; a module that flattens in place keeps its handle.
// - SEQUENCE_RESETUP: the host passes the flat handle in in_data; after the
//   call it disposes of the flat handle, unless the module returned that same
//   handle as the new live one.
// - SEQUENCE_SETDOWN: the module disposes of the live handle; the host
//   forgets it whatever the result.
// - Pre-render data: after SMART_RENDER (or a failed SMART_PRE_RENDER) the
//   host calls the module's delete function exactly once, when one was set.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "entry.h"
#include "host.h"
#include "world.h"

namespace testhost {

struct GlobalSetupInfo {
    A_u_long myVersion = 0;
    PF_OutFlags outFlags = 0;
    PF_OutFlags2 outFlags2 = 0;
};

struct SmartRenderOptions {
    int smartRenders = 1;                 // SMART_RENDER calls on one pre-render
    std::optional<PF_LRect> requestRect;  // output request; default the output's full rect
    PF_Boolean preserveRgbOfZeroAlpha = 0;
    PF_ChannelMask channelMask = PF_ChannelMask_ARGB;
    // Result rectangles preset in the pre-render output before the call.
    PF_LRect presetResultRect{0, 0, 0, 0};
    PF_LRect presetMaxResultRect{0, 0, 0, 0};
};

struct SmartRenderResult {
    PF_Err preRenderError = 0;
    PF_Err renderError = 0;  // of the last SMART_RENDER (0 when none ran)
    int smartRendersRun = 0;
    PF_PreRenderOutput preRender{};  // as the module left it
    PF_RenderRequest request{};      // the output request the host sent
    bool deleteCalled = false;
    PF_Err error() const { return preRenderError ? preRenderError : renderError; }
};

class Session {
  public:
    Session(Host& host, PF_EntryPointFunc entry);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Host& host() { return host_; }

    // One raw command, with params, output and extra passed as given
    // (paramArray() is this session's array). in_data comes from
    // Host::makeInData plus this session's global and sequence data,
    // num_params and the output's size; out_data is cleared except for the
    // preset global and sequence data and num_params, which holds the
    // parameter count except at PARAMS_SETUP (there it starts at 0, so a
    // module that does not set it shows). The sequence-data
    // rules above apply to every command number, also when sent raw.
    PF_Err send(PF_Cmd cmd, PF_ParamDef** params = nullptr, PF_LayerDef* output = nullptr,
                void* extra = nullptr);
    PF_ParamDef** paramArray() { return host_.params().array(); }
    // The in_data and out_data of the last command.
    const PF_InData& lastInData() const { return in_; }
    const PF_OutData& lastOutData() const { return out_; }
    std::string returnMessage() const;
    PF_Err lastError() const { return lastError_; }
    // Called with the in_data just before every command is sent.
    void setInDataHook(std::function<void(PF_Cmd, PF_InData&)> hook) { inHook_ = std::move(hook); }

    // The commands. Each returns the module's error code.
    PF_Err globalSetup();  // records GlobalSetupInfo
    PF_Err paramsSetup();  // resets the parameter store, then collects add_param
    PF_Err sequenceSetup();
    PF_Err sequenceFlatten();
    PF_Err sequenceResetup();
    PF_Err sequenceSetdown();
    PF_Err globalSetdown();
    std::string about();  // the return message (error in lastError())
    PF_Err doDialog();
    PF_Err userChangedParam(int index);  // extra: PF_UserChangedParamExtra of the index
    PF_Err updateParamsUi();
    // RENDER with a parameter array whose entry 0 is the input layer (the
    // store's own layer record is left alone).
    PF_Err render(World& input, World& output);
    SmartRenderResult smartRender(World& input, World& output, const SmartRenderOptions& options = {});

    // GLOBAL_SETUP, PARAMS_SETUP and SEQUENCE_SETUP; the first error ends it.
    PF_Err setUp();
    // SEQUENCE_SETDOWN (when there is sequence data) and GLOBAL_SETDOWN.
    PF_Err tearDown();

    const GlobalSetupInfo& globalInfo() const { return global_; }
    // out_data num_params after the last PARAMS_SETUP (0 when the module did not set it)
    A_long reportedNumParams() const { return reportedNumParams_; }

    // Parameter values (see ParamStore).
    ParamStore& params() { return host_.params(); }
    void setParam(const ParamRef& p, double value) { params().setValue(p, value); }
    void setCheckbox(const ParamRef& p, bool on) { params().setCheckbox(p, on); }
    void setColor(const ParamRef& p, A_u_char r, A_u_char g, A_u_char b) { params().setColor(p, r, g, b); }
    void setPopup(const ParamRef& p, const std::string& item) { params().setPopup(p, item); }
    void setParamText(const ParamRef& p, const std::string& text) { params().setFromText(p, text); }

    // Sequence data the host holds for this instance.
    PF_Handle sequenceData() const { return sequence_; }
    bool sequenceIsFlat() const { return flat_; }
    std::vector<uint8_t> sequenceBytes() const;
    // Replaces the held sequence data by a host-made handle of these bytes
    // (as read from a saved project: marked flat), disposing of the old one.
    void setFlatSequenceData(const std::vector<uint8_t>& bytes);
    // Forgets the held handle without disposing of it (the caller takes it).
    PF_Handle releaseSequenceData();

    // Another thread's view of the same effect instance, as a host's render
    // threads have it: this session sends `other`'s global and sequence data
    // (which stays `other`'s to set down).
    void shareInstance(const Session& other);

  private:
    PF_InData prepareInData(PF_LayerDef* output);
    void prepareOutData(PF_Cmd cmd);

    Host& host_;
    PF_EntryPointFunc entry_;
    PF_InData in_{};
    PF_OutData out_{};
    PF_Err lastError_ = 0;
    std::function<void(PF_Cmd, PF_InData&)> inHook_;
    GlobalSetupInfo global_;
    A_long reportedNumParams_ = 0;
    PF_Handle globalData_ = nullptr;
    PF_Handle sequence_ = nullptr;
    bool flat_ = false;
    PF_LayerDef* sizeFrom_ = nullptr;  // frame size of the smart commands
};

}  // namespace testhost
