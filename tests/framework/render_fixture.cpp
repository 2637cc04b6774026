// The recording filter, its entry and the framework host.
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/suite_cache.h"

namespace fwtest {

void expectSameValues(const framework::RenderContext& a, const framework::RenderContext& e) {
#define FW_EXPECT_FIELD(f) EXPECT_EQ(a.f, e.f) << #f
    FW_EXPECT_FIELD(blurAmount);
    FW_EXPECT_FIELD(blurAspect);
    FW_EXPECT_FIELD(brightness);
    FW_EXPECT_FIELD(brightnessMaxGain);
    FW_EXPECT_FIELD(brightnessExponent);
    FW_EXPECT_FIELD(autoAlpha);
    FW_EXPECT_FIELD(amountA);
    FW_EXPECT_FIELD(amountR);
    FW_EXPECT_FIELD(amountG);
    FW_EXPECT_FIELD(amountB);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(a.keys[k].enable, e.keys[k].enable) << "keys " << k;
        EXPECT_EQ(a.keys[k].color.alpha, e.keys[k].color.alpha) << "keys " << k;
        EXPECT_EQ(a.keys[k].color.red, e.keys[k].color.red) << "keys " << k;
        EXPECT_EQ(a.keys[k].color.green, e.keys[k].color.green) << "keys " << k;
        EXPECT_EQ(a.keys[k].color.blue, e.keys[k].color.blue) << "keys " << k;
        EXPECT_EQ(a.keys[k].range, e.keys[k].range) << "keys " << k;
    }
    FW_EXPECT_FIELD(mode);
    FW_EXPECT_FIELD(invert);
    FW_EXPECT_FIELD(keepDivision);
    FW_EXPECT_FIELD(repeatNum);
    FW_EXPECT_FIELD(blurType);
    FW_EXPECT_FIELD(inData);
    FW_EXPECT_FIELD(outData);
    FW_EXPECT_FIELD(inputWorld);
    FW_EXPECT_FIELD(outputWorld);
    FW_EXPECT_FIELD(pixelFormat);
    FW_EXPECT_FIELD(rect.left);
    FW_EXPECT_FIELD(rect.top);
    FW_EXPECT_FIELD(rect.right);
    FW_EXPECT_FIELD(rect.bottom);
#undef FW_EXPECT_FIELD
}

PF_Err RecordingFilter::smartPreRender(PF_InData* in_data, PF_OutData* out_data, PF_PreRenderExtra* extra) {
    return smartPreRenderWith(in_data, out_data, extra, preserve_);
}

PF_Err RecordingFilter::renderBody(framework::RenderContext* context) {
    std::function<PF_Err(framework::RenderContext&)> body;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        BodyCall call{*context};
        if (context->inputWorld) call.input = *context->inputWorld;
        if (context->outputWorld) call.output = *context->outputWorld;
        if (context->inData) call.time = context->inData->current_time;
        calls_.push_back(call);
        body = body_;
    }
    return body ? body(*context) : PF_Err_NONE;
}

void RecordingFilter::setBody(std::function<PF_Err(framework::RenderContext&)> body) {
    std::lock_guard<std::mutex> lock(mutex_);
    body_ = std::move(body);
}

std::vector<BodyCall> RecordingFilter::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void RecordingFilter::clearCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

namespace {
RecordingFilter* gFilter = nullptr;
}  // namespace

void useFilter(RecordingFilter* filter) {
    gFilter = filter;
}

PF_Err filterEntry(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                   PF_LayerDef* output, void* extra) {
    try {
        return gFilter->dispatch(cmd, in_data, out_data, params, output, extra);
    } catch (A_long code) {
        return code;
    } catch (...) {
        return PF_Err_INTERNAL_STRUCT_DAMAGED;
    }
}

FrameworkHost::FrameworkHost(testhost::HostSettings settings)
    : host(std::move(settings)), session(host, filterEntry) {
    framework::createSuiteCache(host.basicSuite());
    defineTestParams();
    useFilter(&filter);
}

FrameworkHost::~FrameworkHost() {
    useFilter(nullptr);
    framework::clearParamTables();
    framework::releaseSuiteCache();
}

}  // namespace fwtest
