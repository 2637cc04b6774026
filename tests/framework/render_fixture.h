// The framework's parameter and render commands without a module: a filter
// whose render body records what it was handed, an entry over it, and a
// stand-in host with the suite cache made from it and the test effect's
// definitions built.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "framework/base_filter.h"
#include "framework/param_tables.h"
#include "framework/render_context.h"
#include "host.h"
#include "session.h"
#include "test_effect/test_params.h"

namespace fwtest {

// Every field of two contexts compared (gtest expectations, named by field).
void expectSameValues(const framework::RenderContext& actual, const framework::RenderContext& expected);

// The render body's record of one call.
struct BodyCall {
    framework::RenderContext context;
    PF_LayerDef input{};  // copies of the worlds it was handed (empty when null)
    PF_LayerDef output{};
    A_long time = 0;  // in_data's current_time (the records die with the command)
};

class RecordingFilter : public framework::BaseFilter {
  public:
    // preserveZeroAlphaRgb: SMART_PRE_RENDER asks for the input with
    // preserve_rgb_of_zero_alpha, as an effect's override does.
    explicit RecordingFilter(bool preserveZeroAlphaRgb = false) : preserve_(preserveZeroAlphaRgb) {}

    PF_Err smartPreRender(PF_InData* in_data, PF_OutData* out_data, PF_PreRenderExtra* extra) override;
    PF_Err renderBody(framework::RenderContext* context) override;

    // What the body does besides recording (default: answer 0).
    void setBody(std::function<PF_Err(framework::RenderContext&)> body);
    std::vector<BodyCall> calls() const;
    void clearCalls();

  private:
    bool preserve_;
    mutable std::mutex mutex_;
    std::function<PF_Err(framework::RenderContext&)> body_;
    std::vector<BodyCall> calls_;
};

// An entry point over one filter (what the module's EntryPointFunc does
// around dispatch, minus start-up): a thrown long gives its value, anything
// else PF_Err_INTERNAL_STRUCT_DAMAGED.
void useFilter(RecordingFilter* filter);
PF_Err filterEntry(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                   PF_LayerDef* output, void* extra);

// A stand-in host with the suite cache made from it and the test
// definitions built; the cache and the tables are gone again when it ends.
class FrameworkHost {
  public:
    explicit FrameworkHost(testhost::HostSettings settings = {});
    ~FrameworkHost();

    testhost::Host host;
    RecordingFilter filter;
    testhost::Session session;
};

}  // namespace fwtest
