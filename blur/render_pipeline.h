// The blur's render, one pipeline per pixel depth: key mask, anti-aliasing
// pre-pass for small radii, brightness, the masked blur and Extract, on work
// worlds of the frame's size. 8-bit frames are blurred at 16 bits.
#pragma once

#include "framework/render_context.h"
#include "host_api.h"

namespace blur {

// P: aa::Pixel8, Pixel16 or PixelF32, the frame's pixels. Reads the context
// (never writes it) and the input world, writes the output world; 0 or the
// first error. PF_Err_BAD_CALLBACK_PARAM, nothing written, when the worlds
// are missing, differ in size or have rows too short for P. Throws AEUtil::AEException when a work
// world cannot be made, std::bad_alloc without memory, the long
// PF_Err_BAD_CALLBACK_PARAM without "PF World Transform Suite" 1.
template <class P>
PF_Err renderPipeline(framework::RenderContext* context);

}  // namespace blur
