// A small effect on the framework for its tests: nine definitions (a group
// among them, ids out of host-index order as the blur's are), a filter whose
// render body records what it was handed, and a stand-in host with the suite
// cache made from it.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "framework/base_filter.h"
#include "framework/param_tables.h"
#include "framework/render_context.h"
#include "host.h"
#include "session.h"

namespace fwtest {

// The definitions by host index: name, id, class.
//   1 "Type"   50  popup    blurType        choices "A|B|C", default 2
//   2 "Amount" 51  float    blurAmount      valid 0..1000, slider 0..100, default 10.5
//   3 "Group"  100 group start
//   4 "R"      103 float    amountR         valid -100..100, slider -10..10, default 5,
//                                           precision 2, percent, phase
//   5 "Auto"   102 checkbox autoAlpha       label "on", default 1, supervised
//   6 ""       101 group end
//   7 "Repeat" 52  slider   repeatNum       valid 1..10, slider 1..5, default 3
//   8 "Color"  153 colour   keys[0].color   3, 180, 245
//   9 "Keep"   54  checkbox keepDivision    default 0
constexpr int kDefinitionCount = 9;
constexpr int kParamCount = kDefinitionCount + 1;  // with the input layer
constexpr int kValueDefinitions = 7;               // the group ends have no value
constexpr A_long kIdsByHostIndex[kParamCount] = {0, 50, 51, 100, 103, 102, 101, 52, 153, 54};

// Builds the definitions into the tables (the protocol an effect follows),
// all but the group end from a record whose flags are START_COLLAPSED.
void defineTestParams();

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
