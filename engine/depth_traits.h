// Per-depth traits of the anti-aliasing kernels. Every stage of the engine is
// one template over a depth trait (Depth8, Depth16, DepthF32) and, where the
// key matters, a key-mode trait (key_mode.h); these are the only places where
// the depths differ.
//
// CONTRACT every depth trait D provides (implemented in depth8.h, depth16.h,
// depth_f32.h):
//   using Pixel      = Pixel8 | Pixel16 | PixelF32;
//   using Weight     = int (0..65535) | float (0..1);
//   using Threshold  = int | float;            // edge and key thresholds
//   static constexpr Weight edgeRunMax, stairRunMax, notchWeight,
//                           restoreWeight, sixthWeight, cornerNearMax, cornerFarMax;
//   static KernelSettings<D> scale(const AntiAliasSettings&, EdgeRule);
//       thresholds, key colour, derived weights; clamps what the arithmetic
//       cannot take (a user-edited INI delivers any int).
//   static bool pixelsDiffer(const Pixel& p, const Pixel& q, Threshold t, EdgeRule rule);
//   static bool nearKey(const Pixel& p, const Pixel& key, Threshold tk);
//       mode B keys a pixel when nearKey, mode C when !nearKey.
//   static void blend(Pixel& dst, const Pixel& src, Weight w);   // blendPixel8/16/F32
//   static RunWeight<Weight> edgeRun(int length, int strength, int bias);
//   static RunWeight<Weight> stairRun(int count, int softness, int stairBias);
//   static RunWeight<Weight> cornerNear(int n, int softness, int bias);
//   static RunWeight<Weight> cornerFar(int n, int softness, int bias);
//   static void isolatedAverage(Pixel& centre, const Neighbour<Pixel>* n, int count, Weight q);
//       n: the in-range 4-neighbours in the order left, right, top, bottom.
// and, for the shared stages (scaled_settings.h, pixel_tests.h, keyed_copy.h):
//   static Threshold scaleThreshold(int);  static <channel> scaleKeyChannel(int lowByte);
//   static Weight isolatedWeightFor(int softness), cornerWeightFor(int softness);
//   static <difference> absDiff(channel, channel);
//   static constexpr bool hasExactKeyPath;  // Depth8: sameColour(p, key) at key threshold 0
#pragma once

#include "anti_alias.h"
#include "pixels.h"
#include "run_weight.h"

namespace aa {

// A neighbour term of the isolated-pixel average, already read from the input;
// a keyed neighbour adds its weight to the weight sum and nothing else.
template <class P>
struct Neighbour {
    P pixel;
    bool keyed;
};

// The settings of one kernel call, scaled to the depth.
template <class D>
struct KernelSettings {
    typename D::Threshold edgeThreshold;  // T
    typename D::Pixel keyColour;          // red, green, blue read; alpha never
    typename D::Threshold keyThreshold;   // TK
    typename D::Weight isolatedWeight;
    typename D::Weight cornerWeight;
    int stairBias;
    int softness;  // 0..100
    int bias;      // -100..100
    EdgeRule edgeRule;
};

struct Depth8;
struct Depth16;
struct DepthF32;

}  // namespace aa
