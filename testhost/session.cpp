#include "session.h"

#include <cstring>

namespace testhost {

Session::Session(Host& host, PF_EntryPointFunc entry) : host_(host), entry_(entry) {}

Session::~Session() = default;

void Session::shareInstance(const Session& other) {
    globalData_ = other.globalData_;
    sequence_ = other.sequence_;
    flat_ = other.flat_;
}

PF_InData Session::prepareInData(PF_LayerDef* output) {
    PF_InData in = host_.makeInData();
    in.num_params = host_.params().count();
    in.global_data = globalData_;
    in.sequence_data = sequence_;
    // Smart commands pass no output, so the frame size comes from sizeFrom_ while smartRender()
    // runs. With neither, the size that the host filled in stays.
    if (!output) output = sizeFrom_;
    if (output) {
        in.width = output->width;
        in.height = output->height;
        in.extent_hint = PF_Rect{0, 0, output->width, output->height};
    }
    return in;
}

void Session::prepareOutData(PF_Cmd cmd) {
    out_ = PF_OutData{};
    out_.global_data = globalData_;
    out_.sequence_data = sequence_;
    // After PARAMS_SETUP the host tells every command its parameter count
    // (input layer included); PARAMS_SETUP itself starts from 0, so a module
    // that does not set it shows.
    if (cmd != PF_Cmd_PARAMS_SETUP) out_.num_params = host_.params().count();
}

PF_Err Session::send(PF_Cmd cmd, PF_ParamDef** params, PF_LayerDef* output, void* extra) {
    in_ = prepareInData(output);
    if (inHook_) inHook_(cmd, in_);
    prepareOutData(cmd);
    const PF_Handle before = sequence_;
    host_.setCurrentOutData(&out_);
    lastError_ = entry_(cmd, &in_, &out_, params, output, extra);
    host_.setCurrentOutData(nullptr);
    const PF_Handle after = out_.sequence_data;
    switch (cmd) {
        case PF_Cmd_GLOBAL_SETUP:
            global_ = GlobalSetupInfo{out_.my_version, out_.out_flags, out_.out_flags2};
            globalData_ = out_.global_data;
            break;
        case PF_Cmd_GLOBAL_SETDOWN:
            globalData_ = nullptr;
            break;
        case PF_Cmd_PARAMS_SETUP:
            reportedNumParams_ = out_.num_params;
            break;
        case PF_Cmd_SEQUENCE_SETUP:
            sequence_ = after;
            flat_ = false;
            break;
        case PF_Cmd_SEQUENCE_FLATTEN:
            if (after && after != before) {
                // The host keeps the flat handle and frees the unflattened one.
                if (before) host_.handles().dispose(before);
                sequence_ = after;
                flat_ = true;
            } else if (lastError_ == PF_Err_NONE) {
                flat_ = true;  // flattened in place
            }
            break;
        case PF_Cmd_SEQUENCE_RESETUP:
            if (after != before) {
                // The host frees the flat handle it passed in.
                if (before) host_.handles().dispose(before);
                sequence_ = after;
                flat_ = false;
            } else if (lastError_ == PF_Err_NONE) {
                flat_ = false;
            }
            break;
        case PF_Cmd_SEQUENCE_SETDOWN:
            sequence_ = nullptr;
            flat_ = false;
            break;
        default:
            break;
    }
    return lastError_;
}

std::string Session::returnMessage() const {
    // The length is bounded by the buffer, so a message that fills it without a terminating zero
    // is still read correctly.
    return std::string(out_.return_msg, strnlen(out_.return_msg, sizeof out_.return_msg));
}

PF_Err Session::globalSetup() {
    return send(PF_Cmd_GLOBAL_SETUP, paramArray());
}

PF_Err Session::paramsSetup() {
    // The store is reset before paramArray() is asked for, so the module gets the array as it
    // stands after the reset.
    host_.params().reset();
    return send(PF_Cmd_PARAMS_SETUP, paramArray());
}

PF_Err Session::sequenceSetup() {
    return send(PF_Cmd_SEQUENCE_SETUP, paramArray());
}
PF_Err Session::sequenceFlatten() {
    return send(PF_Cmd_SEQUENCE_FLATTEN, paramArray());
}
PF_Err Session::sequenceResetup() {
    return send(PF_Cmd_SEQUENCE_RESETUP, paramArray());
}
PF_Err Session::sequenceSetdown() {
    return send(PF_Cmd_SEQUENCE_SETDOWN, paramArray());
}
PF_Err Session::globalSetdown() {
    return send(PF_Cmd_GLOBAL_SETDOWN, paramArray());
}

std::string Session::about() {
    send(PF_Cmd_ABOUT, paramArray());
    return returnMessage();
}

PF_Err Session::doDialog() {
    return send(PF_Cmd_DO_DIALOG, paramArray());
}

PF_Err Session::userChangedParam(int index) {
    PF_UserChangedParamExtra extra{index};
    return send(PF_Cmd_USER_CHANGED_PARAM, paramArray(), nullptr, &extra);
}

PF_Err Session::updateParamsUi() {
    return send(PF_Cmd_UPDATE_PARAMS_UI, paramArray());
}

PF_Err Session::render(World& input, World& output) {
    // This call's own array: entry 0 is a layer of the input, the others the
    // shared current records, so renders on several threads do not meet.
    PF_ParamDef** shared = paramArray();
    // Copies the pointers, not the records: with a count of 4, entries 0 to 4 are copied, and only
    // entry 0 is redirected below. The vector and layer are locals that must live until send()
    // returns.
    std::vector<PF_ParamDef*> params(shared, shared + host_.params().count() + 1);
    PF_ParamDef layer = host_.params().current(0);
    layer.u.ld = *input.get();
    params[0] = &layer;
    return send(PF_Cmd_RENDER, params.data(), output.get());
}

// Sends one pre-render and then the requested renders, all with the same request and bit depth.
// The worlds and the frame size are registered first and withdrawn last, since each send in
// between relies on them.
SmartRenderResult Session::smartRender(World& input, World& output, const SmartRenderOptions& options) {
    SmartRenderResult result;
    host_.setSmartWorlds(input.get(), output.get());

    PF_RenderRequest request{};
    request.rect = options.requestRect.value_or(PF_LRect{0, 0, output.width(), output.height()});
    request.field = PF_Field_FRAME;
    request.channel_mask = options.channelMask;
    request.preserve_rgb_of_zero_alpha = options.preserveRgbOfZeroAlpha;
    result.request = request;
    const A_short bitdepth = static_cast<A_short>(input.depth());

    PF_PreRenderInput preIn{};
    preIn.output_request = request;
    preIn.bitdepth = bitdepth;
    PF_PreRenderOutput preOut{};
    preOut.result_rect = options.presetResultRect;
    preOut.max_result_rect = options.presetMaxResultRect;
    PF_PreRenderExtra preExtra{&preIn, &preOut, host_.preRenderCallbacks()};
    sizeFrom_ = output.get();  // in_data still tells the frame size
    // The host sends the smart commands without a parameter array or output.
    result.preRenderError = send(PF_Cmd_SMART_PRE_RENDER, nullptr, nullptr, &preExtra);
    // Taken before the render calls, so it shows the state right after the pre-render.
    result.preRender = preOut;

    if (result.preRenderError == PF_Err_NONE) {
        // The loop ends at the first error, and the failing call is counted: if the second of
        // three fails, smartRendersRun is 2. With smartRenders 0 nothing runs and renderError
        // stays 0.
        for (int n = 0; n < options.smartRenders; ++n) {
            PF_SmartRenderInput smartIn{};
            smartIn.output_request = request;
            smartIn.bitdepth = bitdepth;
            // Each render gets the same pointer, which is why the data may be released only after
            // the loop.
            smartIn.pre_render_data = preOut.pre_render_data;
            PF_SmartRenderExtra smartExtra{&smartIn, host_.smartRenderCallbacks()};
            result.renderError = send(PF_Cmd_SMART_RENDER, nullptr, nullptr, &smartExtra);
            ++result.smartRendersRun;
            if (result.renderError != PF_Err_NONE) break;
        }
    }
    // The host is done with the pre-render data: hand it back exactly once.
    if (preOut.delete_pre_render_data_func) {
        preOut.delete_pre_render_data_func(preOut.pre_render_data);
        result.deleteCalled = true;
    }
    // Left set, it would give its size to later commands without an output and could outlive the
    // world it points to.
    sizeFrom_ = nullptr;
    host_.setSmartWorlds(nullptr, nullptr);
    return result;
}

PF_Err Session::setUp() {
    if (PF_Err err = globalSetup()) return err;
    if (PF_Err err = paramsSetup()) return err;
    return sequenceSetup();
}

PF_Err Session::tearDown() {
    PF_Err first = PF_Err_NONE;
    // Sequence data goes before global data. GLOBAL_SETDOWN is sent even if the first command
    // fails, and the earlier error is the one returned. After releaseSequenceData() there is no
    // handle, so SEQUENCE_SETDOWN is not sent.
    if (sequence_) first = sequenceSetdown();
    const PF_Err err = globalSetdown();
    return first ? first : err;
}

std::vector<uint8_t> Session::sequenceBytes() const {
    return host_.handles().bytes(sequence_);
}

// The new handle is passed to the module with the next command; sequenceResetup() is the one that
// turns flat data into live data.
void Session::setFlatSequenceData(const std::vector<uint8_t>& bytes) {
    if (sequence_) host_.handles().dispose(sequence_);
    sequence_ = host_.handles().makeHandle(bytes);
    flat_ = true;
}

PF_Handle Session::releaseSequenceData() {
    PF_Handle h = sequence_;
    sequence_ = nullptr;
    flat_ = false;
    return h;
}

}  // namespace testhost
