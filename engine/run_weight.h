// Weight state of one blended run: highest next to the step, falling along it.
#pragma once

#include <cstdint>

namespace aa {

// W is int in the 8- and 16-bit kernels (0..65535 fractions of the source) and
// float in the float kernels (0..1).
template <class W>
struct RunWeight {
    bool stop = false;
    W max = 0;
    W current = 0;
    W step = 0;
    int bias = 0;  // 0 = linear fall-off
};

// Weight of the next pixel of the run; advances the state and sets stop at the
// run's last pixel. Defined in run_weight.cpp.
int nextRunWeight(RunWeight<int>& state);
float nextRunWeight(RunWeight<float>& state);

// The cubic bend of a weight by bias b (b != 0), in single precision.
int biasCurve(int weight, int max, int b);
float biasCurve(float weight, float max, int b);

}  // namespace aa
