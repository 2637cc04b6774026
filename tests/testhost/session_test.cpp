// A whole session of a small native effect through Session: the host's
// sequence-data ownership, the pre-render delete function, and ledgers that
// balance at the end.
#include "session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "suite_handler.h"

namespace testhost {
namespace {

// The effect under test: 4-byte sequence data, one slider, render and smart
// render by copying the input.
std::atomic<const SPBasicSuite*> gBasic{nullptr};

// Makes a four-byte sequence record whose first byte tells its kind: 1 for live, 2 for flat.
// Answers null when the host has no memory; otherwise the caller gets the handle unlocked.
PF_Handle newRecord(PF_InData* in, uint8_t marker) {
    PF_Handle h = in->utils->host_new_handle(4);
    if (!h) return nullptr;
    auto* p = static_cast<uint8_t*>(in->utils->host_lock_handle(h));
    p[0] = marker;
    p[1] = p[2] = p[3] = 0;
    // The host's ledger counts locks, so each lock here needs its unlock.
    in->utils->host_unlock_handle(h);
    return h;
}

// The host passes nothing but the data, so the suites have to be reached through gBasic, which
// fakeEffect stored during an earlier command.
void deletePreRender(void* data) {
    AEGP_SuiteHandler suites(gBasic.load());
    suites.HandleSuite2()->host_dispose_handle(static_cast<PF_Handle>(data));
}

// Answers each command as an effect's entry point would. Errors leave as return codes, whether a
// callback returned them or a suite call threw them.
PF_Err fakeEffect(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef* params[], PF_LayerDef* output,
                  void* extra) {
    // Stored at every command, ahead of anything that can fail, for the later deletePreRender. It
    // is atomic because sessions may run on several threads.
    gBasic = in->pica_basicP;
    try {
        // Built inside the try block, so a missing basic suite becomes an error code instead of an
        // exception passing into the host.
        AEGP_SuiteHandler suites(in->pica_basicP);
        switch (cmd) {
            case PF_Cmd_GLOBAL_SETUP:
                out->my_version = PF_VERSION(1, 0, 8, PF_Stage_RELEASE, 1);
                out->out_flags = 0x06000030;
                return PF_Err_NONE;
            case PF_Cmd_PARAMS_SETUP: {
                PF_ParamDef d{};
                d.param_type = PF_Param_SLIDER;
                in->utils->ansi.strcpy(d.name, "softness");
                // Not zero, because RENDER copies nothing when the slider is at 0.
                d.u.sd.value = d.u.sd.dephault = 70;
                if (PF_Err err = in->inter.add_param(in->effect_ref, -1, &d)) return err;
                // The slider and the input layer, which counts although it is never added here.
                out->num_params = 2;
                return PF_Err_NONE;
            }
            case PF_Cmd_SEQUENCE_SETUP:
                out->sequence_data = newRecord(in, 1);
                return out->sequence_data ? PF_Err_NONE : PF_Err_OUT_OF_MEMORY;
            case PF_Cmd_SEQUENCE_FLATTEN:  // a flat copy; the live one stays the host's
            case PF_Cmd_SEQUENCE_RESETUP:  // a new live one; the flat one stays the host's
                // The old record is left alone in both cases: the host frees it once the new one
                // has been taken over. Freeing it here would free it twice.
                out->sequence_data = newRecord(in, cmd == PF_Cmd_SEQUENCE_FLATTEN ? 2 : 1);
                return out->sequence_data ? PF_Err_NONE : PF_Err_OUT_OF_MEMORY;
            case PF_Cmd_SEQUENCE_SETDOWN:
                if (in->sequence_data) suites.HandleSuite2()->host_dispose_handle(in->sequence_data);
                return PF_Err_NONE;
            case PF_Cmd_ABOUT:
                // The text is made through the suite rather than in->utils, so removing that suite
                // makes ABOUT fail.
                suites.ANSICallbacksSuite1()->sprintf(out->return_msg, "%s %d", "fake", 7);
                return PF_Err_NONE;
            case PF_Cmd_RENDER:
                if (params[1]->u.sd.value == 0) return PF_Err_NONE;
                return suites.WorldTransformSuite1()->copy(in->effect_ref, &params[0]->u.ld, output, nullptr,
                                                           nullptr);
            case PF_Cmd_SMART_PRE_RENDER: {
                auto* pre = static_cast<PF_PreRenderExtra*>(extra);
                PF_Handle data = in->utils->host_new_handle(36);
                if (!data) return PF_Err_OUT_OF_MEMORY;
                // Data and delete function are handed over before the checkouts that may fail. On
                // an early return the host can then still free the handle.
                pre->output->pre_render_data = data;
                pre->output->delete_pre_render_data_func = deletePreRender;
                PF_ParamDef p{};
                if (PF_Err err = in->inter.checkout_param(in->effect_ref, 1, in->current_time, in->time_step,
                                                          in->time_scale, &p)) {
                    return err;
                }
                // Only the checkout itself is being exercised, so the parameter goes back at once
                // and no later return can leave it out.
                in->inter.checkin_param(in->effect_ref, &p);
                PF_CheckoutResult result{};
                const PF_Err err =
                    pre->cb->checkout_layer(in->effect_ref, 0, 0, &pre->input->output_request,
                                            in->current_time, in->time_step, in->time_scale, &result);
                if (!err) pre->output->result_rect = result.result_rect;
                return err;
            }
            case PF_Cmd_SMART_RENDER: {
                auto* smart = static_cast<PF_SmartRenderExtra*>(extra);
                PF_EffectWorld* src = nullptr;
                PF_EffectWorld* dst = nullptr;
                if (PF_Err err = smart->cb->checkout_layer_pixels(in->effect_ref, 0, &src)) return err;
                if (PF_Err err = smart->cb->checkout_output(in->effect_ref, &dst)) return err;
                if (PF_Err err =
                        suites.WorldTransformSuite1()->copy(in->effect_ref, src, dst, nullptr, nullptr)) {
                    return err;
                }
                // Ends the checkout of layer 0 made above; its error becomes the result of the
                // render.
                return smart->cb->checkin_layer_pixels(in->effect_ref, 0);
            }
            // Commands without work here, such as PF_Cmd_GLOBAL_SETDOWN, count as success.
            default:
                return PF_Err_NONE;
        }
    } catch (A_long e) {
        return e;
    }
}

// Checks that nothing made or checked out is left and no handle was misused. Call it after the
// sequence has been set down, since a live sequence record counts as a handle.
void expectClean(Host& host) {
    const HandleStats h = host.handles().stats();
    EXPECT_EQ(h.live, 0);
    EXPECT_EQ(h.doubleFrees + h.unknownHandles + h.unbalancedUnlocks + h.useAfterFree, 0);
    EXPECT_TRUE(host.suites().balanced());
    const CheckoutStats c = host.checkouts().stats();
    EXPECT_EQ(c.outstandingParams(), 0);
    EXPECT_EQ(c.outstandingLayerPixels(), 0);
    EXPECT_EQ(host.worlds().stats().live, 0);
}

TEST(Session, AWholeSessionLeavesTheLedgersBalanced) {
    Host host;
    Session s(host, fakeEffect);
    ASSERT_EQ(s.setUp(), PF_Err_NONE);
    // PF_VERSION packs its fields by shifting: 1 << 19 is 0x80000, 8 << 11 is 0x4000, the release
    // stage 3 << 9 is 0x600, and the build adds 1.
    EXPECT_EQ(s.globalInfo().myVersion, 0x00084601u);
    EXPECT_EQ(s.globalInfo().outFlags, 0x06000030);
    EXPECT_EQ(s.reportedNumParams(), 2);
    // One less than reported, because the input layer is not registered by the effect.
    EXPECT_EQ(host.params().registeredCount(), 1);
    EXPECT_EQ(s.about(), "fake 7");

    World in(6, 4, 8), out(6, 4, 8);
    // Noise makes a missing or shifted copy visible, which an even picture would hide.
    in.fillNoise(1);
    ASSERT_EQ(s.render(in, out), PF_Err_NONE);
    EXPECT_TRUE(out.samePixels(in));

    World in32(6, 4, 32), out32(6, 4, 32);
    in32.fillNoise(2);
    SmartRenderOptions twice;
    // Two renders from one pre-render; the single layer request checked below shows that the
    // pre-render was not repeated.
    twice.smartRenders = 2;
    const SmartRenderResult r = s.smartRender(in32, out32, twice);
    ASSERT_EQ(r.error(), PF_Err_NONE);
    EXPECT_EQ(r.smartRendersRun, 2);
    EXPECT_TRUE(r.deleteCalled);
    EXPECT_EQ(r.preRender.result_rect.right, 6);
    EXPECT_TRUE(out32.samePixels(in32));
    ASSERT_EQ(host.checkouts().layerRequests().size(), 1u);
    EXPECT_EQ(host.checkouts().layerRequests()[0].request.rect.bottom, 4);

    ASSERT_EQ(s.sequenceFlatten(), PF_Err_NONE);
    EXPECT_TRUE(s.sequenceIsFlat());
    // The marker tells which branch made the record: 2 comes from flattening, 1 from setup or
    // resetup.
    EXPECT_EQ(s.sequenceBytes()[0], 2);
    ASSERT_EQ(s.sequenceResetup(), PF_Err_NONE);
    EXPECT_FALSE(s.sequenceIsFlat());
    EXPECT_EQ(s.sequenceBytes()[0], 1);
    // Setup, flatten and resetup made three records, and the effect frees only at setdown, so the
    // host must have freed the first two.
    EXPECT_EQ(host.handles().stats().live, 1) << "only the live record remains";

    ASSERT_EQ(s.tearDown(), PF_Err_NONE);
    expectClean(host);
}

// out_data num_params as each command finds it on entry.
std::vector<std::pair<PF_Cmd, A_long>> gNumParamsOnEntry;

// Notes the count before passing the command on, because fakeEffect itself overwrites num_params
// in PARAMS_SETUP.
PF_Err numParamsRecorder(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef* params[],
                         PF_LayerDef* output, void* extra) {
    gNumParamsOnEntry.push_back({cmd, out->num_params});
    return fakeEffect(cmd, in, out, params, output, extra);
}

TEST(Session, OutDataTellsTheParameterCountExceptToParamsSetup) {
    Host host;
    Session s(host, numParamsRecorder);
    // The list is global and would otherwise keep entries from an earlier run in the same process.
    gNumParamsOnEntry.clear();
    ASSERT_EQ(s.setUp(), PF_Err_NONE);
    ASSERT_EQ(s.updateParamsUi(), PF_Err_NONE);
    // Run again now that the count is known, to show that this command still finds 0.
    ASSERT_EQ(s.paramsSetup(), PF_Err_NONE);
    EXPECT_EQ(s.tearDown(), PF_Err_NONE);
    const std::vector<std::pair<PF_Cmd, A_long>> expected = {
        {PF_Cmd_GLOBAL_SETUP, 1},     {PF_Cmd_PARAMS_SETUP, 0}, {PF_Cmd_SEQUENCE_SETUP, 2},
        {PF_Cmd_UPDATE_PARAMS_UI, 2}, {PF_Cmd_PARAMS_SETUP, 0}, {PF_Cmd_SEQUENCE_SETDOWN, 2},
        {PF_Cmd_GLOBAL_SETDOWN, 2}};
    EXPECT_EQ(gNumParamsOnEntry, expected);
    expectClean(host);
}

TEST(Session, InDataCarriesTheDownsampleSetting) {
    HostSettings settings;
    // The two axes differ in each number and one is negative, so swapped axes or a lost sign would
    // be noticed.
    settings.downsampleX = {1, 2};
    settings.downsampleY = {-3, 4};
    Host host(settings);
    const PF_InData in = host.makeInData();
    EXPECT_EQ(in.downsample_x.num, 1);
    EXPECT_EQ(in.downsample_x.den, 2u);
    EXPECT_EQ(in.downsample_y.num, -3);
    EXPECT_EQ(in.downsample_y.den, 4u);
}

TEST(Session, HostMadeFlatDataIsFreedAfterResetup) {
    Host host;
    Session s(host, fakeEffect);
    // Stands for data loaded from elsewhere: no setup ran before, and its six bytes differ in size
    // from the effect's own records.
    s.setFlatSequenceData({1, 7, 7, 7, 9, 9});
    ASSERT_EQ(s.sequenceResetup(), PF_Err_NONE);
    // The flat handle is gone and the new live record is the one that remains.
    EXPECT_EQ(host.handles().stats().live, 1);
    ASSERT_EQ(s.sequenceSetdown(), PF_Err_NONE);
    EXPECT_EQ(s.sequenceData(), nullptr);
    expectClean(host);
}

TEST(Session, FaultsReachTheModuleAndThePreRenderDataIsStillFreed) {
    Host host;
    Session s(host, fakeEffect);
    ASSERT_EQ(s.setUp(), PF_Err_NONE);
    World in(3, 3, 16), out(3, 3, 16);

    host.faults().checkoutLayer.armWith(1, 21);
    SmartRenderResult r = s.smartRender(in, out);
    EXPECT_EQ(r.preRenderError, 21);
    EXPECT_EQ(r.smartRendersRun, 0);
    // The handle was stored before the layer checkout failed, so it still has to be freed although
    // no render ran.
    EXPECT_TRUE(r.deleteCalled);

    host.faults().checkoutOutput.armWith(1, 22);
    r = s.smartRender(in, out);
    EXPECT_EQ(r.renderError, 22);
    EXPECT_EQ(host.checkouts().stats().outstandingLayerPixels(), 1)
        << "the effect left its input checked out";

    // A check-in the host fails still ends the checkout.
    host.faults().checkinLayerPixels.armWith(1, 23);
    r = s.smartRender(in, out);
    EXPECT_EQ(r.renderError, 23);
    // Still the one from the render before. This render's own checkout ended despite error 23;
    // otherwise the count would be 2.
    EXPECT_EQ(host.checkouts().stats().outstandingLayerPixels(), 1);
    EXPECT_EQ(host.checkouts().stats().unmatchedLayerPixelCheckins, 0);

    host.handles().allocationFault().arm(1);
    EXPECT_EQ(s.sequenceFlatten(), PF_Err_OUT_OF_MEMORY);
    // The allocation failed, so the session keeps its live record and its state does not change.
    EXPECT_FALSE(s.sequenceIsFlat());

    host.settings().removeSuite(kPFANSISuite, 1);
    s.about();
    EXPECT_EQ(s.lastError(), PF_Err_BAD_CALLBACK_PARAM);

    host.faults().addParam.armWith(1, 9);
    EXPECT_EQ(s.paramsSetup(), 9);
    EXPECT_EQ(s.tearDown(), PF_Err_NONE);
    // Only the handles are checked, since expectClean would trip over the input left checked out
    // above.
    EXPECT_EQ(host.handles().stats().live, 0);
}

TEST(Session, SessionsOnSeveralThreadsShareOneHost) {
    HostSettings settings;
    settings.threads = 2;
    Host host(settings);
    {
        // Global and parameter setup run once for the shared host. The threads' sessions skip them
        // and rely on the slider registered here, which remains after this session ends.
        Session setup(host, fakeEffect);
        ASSERT_EQ(setup.globalSetup(), PF_Err_NONE);
        ASSERT_EQ(setup.paramsSetup(), PF_Err_NONE);
    }
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 3; ++t) {
        // t is captured by value because the loop goes on changing it; the rest is shared by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            Session s(host, fakeEffect);
            if (s.sequenceSetup() != PF_Err_NONE) ++failures;
            for (int n = 0; n < 20; ++n) {
                // Widths of 5, 6 and 7 and two depths keep the threads on different pictures, so a
                // mix-up between sessions would show.
                World in(5 + t, 3, t == 0 ? 8 : 32), out(5 + t, 3, t == 0 ? 8 : 32);
                in.fillNoise(static_cast<uint32_t>(t * 100 + n));
                // Odd rounds take the smart path and even ones the plain path, so both kinds of
                // render overlap on the host.
                const PF_Err err = (n % 2) ? s.smartRender(in, out).error() : s.render(in, out);
                if (err != PF_Err_NONE || !out.samePixels(in)) ++failures;
                if (s.about() != "fake 7") ++failures;
            }
            if (s.sequenceSetdown() != PF_Err_NONE) ++failures;
        });
    }
    // Joined before the checks, as the ledgers balance only once each session has been set down.
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    expectClean(host);
}

TEST(Session, TheInDataHookCanTakeTheBasicSuiteAway) {
    Host host;
    Session s(host, fakeEffect);
    // The hook changes the in data before the effect sees it.
    s.setInDataHook([](PF_Cmd, PF_InData& in) { in.pica_basicP = nullptr; });
    EXPECT_EQ(s.globalSetup(), PF_Err_BAD_CALLBACK_PARAM);
    // The effect failed before it reached the line that sets its flags.
    EXPECT_EQ(s.globalInfo().outFlags, 0);
}

}  // namespace
}  // namespace testhost
