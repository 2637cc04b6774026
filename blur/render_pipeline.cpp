// renderPipeline: the stages of one blur render on work worlds A and B of the
// frame's format (and X, Y, Z at 16 bits for an 8-bit frame). `current` names
// the world holding the latest result, `scratch` the blur's second buffer.
#include "blur/render_pipeline.h"

#include <type_traits>

#include "blur/anti_alias_pre_pass.h"
#include "blur/blur_driver_table.h"
#include "blur/create_key_mask.h"
#include "blur/masked_passes.h"
#include "blur/pipeline_settings.h"
#include "blur/render_progress.h"
#include "blur/world_copy.h"
#include "blur/world_view.h"
#include "share/AEUtil/effect_world_ptr.h"

namespace blur {

namespace {

template <class P>
constexpr PF_PixelFormat kFormatOf = std::is_same_v<P, aa::Pixel8>    ? PF_PixelFormat_ARGB32
                                     : std::is_same_v<P, aa::Pixel16> ? PF_PixelFormat_ARGB64
                                                                      : PF_PixelFormat_ARGB128;

// What one render holds from its worlds to its return: A and B of the
// frame's format, for an 8-bit frame X, Y and Z at 16 bits.
struct Render {
    Render(PF_InData* in, PF_EffectWorld* input, PF_EffectWorld* output, const PipelineSettings& settings,
           PF_PixelFormat format, bool sixteenBitWorlds)
        : in(in),
          input(input),
          output(output),
          rect{0, 0, input->width, input->height},
          settings(settings),
          progress(in, 2) {
        const A_long w = output->width, h = output->height;
        a = AEUtil::WorldSuite::newWorld(in->effect_ref, w, h, 0, format);
        b = AEUtil::WorldSuite::newWorld(in->effect_ref, w, h, 0, format);
        if (sixteenBitWorlds) {
            x = AEUtil::WorldSuite::newWorld(in->effect_ref, w, h, 0, PF_PixelFormat_ARGB64);
            y = AEUtil::WorldSuite::newWorld(in->effect_ref, w, h, 0, PF_PixelFormat_ARGB64);
            z = AEUtil::WorldSuite::newWorld(in->effect_ref, w, h, 0, PF_PixelFormat_ARGB64);
        }
        current = input;
        scratch = a.world();
    }

    PF_InData* in;
    PF_EffectWorld* input;
    PF_EffectWorld* output;
    PF_Rect rect;
    const PipelineSettings& settings;
    KeyMask mask;
    AEUtil::EffectWorldPtr a, b, x, y, z;
    PF_EffectWorld* current = nullptr;
    PF_EffectWorld* scratch = nullptr;
    RenderProgress progress;
};

template <class P>
PF_Err buildMask(Render& r) {
    const framework::RenderContext& v = r.settings.values;
    if (!r.settings.keying) {
        allocateKeyMask(r.mask, rectWidth(r.rect), rectHeight(r.rect));
        fillKeyMask(r.mask, 255);
        return PF_Err_NONE;
    }
    KeyList keys;
    PF_Err err = buildKeyList(r.in, v.keys, keys);
    if (!err)
        err = createKeyMask<P>(r.mask, r.in, PF_Iterations_ONCE_PER_PROCESSOR, r.input, r.rect, keys, 255);
    if (!err && v.invert) invertKeyMask(r.mask, 255);
    return err;
}

// The pre-passes: the masked copy smoothed by the anti-aliasing engine, then
// the brightness table. On failure of the engine the render goes on from the
// unsmoothed copy in A.
template <class P>
PF_Err prePasses(Render& r, PF_Err err) {
    const framework::RenderContext& v = r.settings.values;
    if (r.settings.prePass) {
        r.scratch = r.a.world();
        r.current = r.b.world();
        if (!err)
            err = copyMasked<P>(r.a.world(), r.in, PF_Iterations_ONCE_PER_PROCESSOR, r.input, r.rect, r.mask,
                                1);
        if (!err && !antiAliasPrePass(r.in, kFormatOf<P>, r.a.world(), r.b.world())) {
            r.current = r.a.world();
            r.scratch = r.b.world();
        }
    }
    if (v.brightness != 0) {
        if (!err) {
            err = applyBrightness<P>(r.a.world(), r.in, PF_Iterations_ONCE_PER_PROCESSOR, r.current, r.rect,
                                     r.mask, v.brightness / 100.0, v.brightnessMaxGain, v.brightnessExponent,
                                     0);
        }
        r.current = r.a.world();
        r.scratch = r.b.world();
    }
    return err;
}

PF_Err runDriver(Render& r, BlurDriver driver, PF_EffectWorld* destination, PF_EffectWorld* source,
                 PF_EffectWorld* scratch) {
    const framework::RenderContext& v = r.settings.values;
    return driver(destination, r.in, PF_Iterations_ONCE_PER_PROCESSOR, source, scratch, &r.rect, &r.mask,
                  v.blurAspect, r.settings.radii, v.repeatNum, 0, &r.progress);
}

// 16-bit and float frames are blurred in their own depth, into the output.
template <class P>
PF_Err blurInDepth(Render& r) {
    const framework::RenderContext& v = r.settings.values;
    PF_Err err = copyWorld(r.in, r.current, r.scratch);
    if (!err) {
        if (!r.settings.keying) {
            err = copyWorld(r.in, r.current, r.output);
        } else {
            err = copyWorld(r.in, r.input, r.output);
            if (!err)
                err = copyMasked<P>(r.output, r.in, PF_Iterations_ONCE_PER_PROCESSOR, r.current, r.rect,
                                    r.mask, 0);
        }
    }
    if (!err)
        err = runDriver(r, blurDriverFor<P>(v.blurType, v.keepDivision != 0), r.output, r.current, r.scratch);
    return err;
}

// 8-bit frames are blurred at 16 bits: X holds the converted frame, Y the
// result, Z the second buffer; the output keeps the input outside the mask.
PF_Err blurAt16(Render& r) {
    const framework::RenderContext& v = r.settings.values;
    PF_Err err =
        convert8To16Masked(r.x.world(), r.in, PF_Iterations_ONCE_PER_PROCESSOR, r.current, r.rect, r.mask, 0);
    if (!err && r.settings.keying) err = copyWorld(r.in, r.input, r.output);
    if (!err) err = copyWorld(r.in, r.x.world(), r.z.world());
    if (!err) err = copyWorld(r.in, r.x.world(), r.y.world());
    if (!err) {
        err = runDriver(r, blurDriverFor<aa::Pixel16>(v.blurType, v.keepDivision != 0), r.y.world(),
                        r.x.world(), r.z.world());
    }
    if (!err)
        err = convert16To8Masked(r.output, r.in, PF_Iterations_ONCE_PER_PROCESSOR, r.y.world(), r.rect,
                                 r.mask, 0);
    return err;
}

}  // namespace

template <class P>
PF_Err renderPipeline(framework::RenderContext* context) {
    if (!context || !context->inData || !context->inputWorld || !context->outputWorld)
        return PF_Err_BAD_CALLBACK_PARAM;
    PF_InData* in = context->inData;
    PF_EffectWorld* input = context->inputWorld;
    PF_EffectWorld* output = context->outputWorld;
    // Every stage reads the input's rectangle and writes the output's: they
    // must agree before anything is written.
    if (input->width != output->width || input->height != output->height) return PF_Err_BAD_CALLBACK_PARAM;
    const int width = input->width, height = input->height;
    if (width <= 0 || height <= 0) return PF_Err_NONE;
    // Rows too short for the format's pixels, or no pixels at all.
    const PF_Rect frame{0, 0, width, height};
    if (!rectFits<P>(input, frame) || !rectFits<P>(output, frame)) return PF_Err_BAD_CALLBACK_PARAM;

    const PipelineSettings settings = pipelineSettings(*context, downsampleFactor(*in));
    if (!settings.work) return copyWorld(in, input, output);

    Render r(in, input, output, settings, kFormatOf<P>, std::is_same_v<P, aa::Pixel8>);

    PF_Err err = buildMask<P>(r);
    err = prePasses<P>(r, err);
    if (err) return err;
    if ((err = r.progress.step())) return err;

    if constexpr (std::is_same_v<P, aa::Pixel8>) {
        err = blurAt16(r);
    } else {
        err = blurInDepth<P>(r);
    }
    if (err) return err;
    if ((err = r.progress.step())) return err;

    // A failing Extract would leave a frame without it: its code is the render's.
    if (settings.values.mode == kModeExtract)
        return extractMasked<P>(output, in, PF_Iterations_ONCE_PER_PROCESSOR, r.rect, r.mask);
    return PF_Err_NONE;
}

template PF_Err renderPipeline<aa::Pixel8>(framework::RenderContext*);
template PF_Err renderPipeline<aa::Pixel16>(framework::RenderContext*);
template PF_Err renderPipeline<aa::PixelF32>(framework::RenderContext*);

}  // namespace blur
