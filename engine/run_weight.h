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
    int bias = 0;  // 0 = linear fall-off; -100..100
};

// The cubic bend of a weight by bias b (b != 0), in single precision: t^3
// weighs more for b > 0 (the middle of the fall-off sinks), less for b < 0.
inline float biasCurve(float weight, float max, int b) {
    const float t = weight / max;
    if (b > 0) return max * ((t * t * t * static_cast<float>(b) + static_cast<float>(100 - b) * t) / 100.0f);
    const float u = 1.0f - t;
    return max * (1.0f - (u * u * u * static_cast<float>(-b) + static_cast<float>(100 + b) * u) / 100.0f);
}

inline int biasCurve(int weight, int max, int b) {
    if (max <= 0) return weight;
    return static_cast<int>(biasCurve(static_cast<float>(weight), static_cast<float>(max), b));
}

// Weight of the next pixel of the run; advances the state and sets stop at the
// run's last pixel, which gets the remainder current^2 / (2 step).
[[gnu::always_inline]] inline int nextRunWeight(RunWeight<int>& state) {
    const int d = state.current;
    state.current = d - state.step;
    int weight;
    if (d - state.step > 0) {
        weight = d - state.step / 2;
    } else {
        state.stop = true;
        weight = state.step > 0 ? static_cast<int>(int64_t{d} * d / (2 * int64_t{state.step})) : 0;
    }
    if (state.bias != 0) weight = biasCurve(weight, state.max, state.bias);
    return weight;
}

inline float nextRunWeight(RunWeight<float>& state) {
    const float d = state.current;
    state.current = d - state.step;
    float weight;
    if (state.current > 0.0f) {
        weight = d - state.step * 0.5f;
    } else {
        state.stop = true;
        weight = (d * d) / (state.step * 2.0f);
    }
    if (state.bias != 0) weight = biasCurve(weight, state.max, state.bias);
    return weight;
}

// max(1, strength) x length, the divisor of every starting step, in 64 bits so
// that no frame size can overflow it; never below 1.
inline int64_t runDivisor(int strength, int64_t length) {
    const int64_t product = int64_t{strength < 1 ? 1 : strength} * length;
    return product < 1 ? 1 : product;
}

// a / b, truncated, for 0 <= a < 2^31 and b >= 1 (every integer start step):
// in 32 bits when b fits, the same quotient from a cheaper division; 0 when
// b is larger than any such a.
inline int32_t stepQuotient(int32_t a, int64_t b) {
    return b <= INT32_MAX ? a / static_cast<int32_t>(b) : 0;
}

// a / b truncated toward zero (b > 0), in 32 bits when both fit.
inline int64_t truncatedQuotient(int64_t a, int64_t b) {
    if (a >= INT32_MIN && a <= INT32_MAX && b <= INT32_MAX)
        return static_cast<int32_t>(a) / static_cast<int32_t>(b);
    return a / b;
}

// A fresh run: stop clear, current at max.
template <class W>
RunWeight<W> startRunWeight(W max, W step, int bias) {
    RunWeight<W> w;
    w.max = max;
    w.current = max;
    w.step = step;
    w.bias = bias;
    return w;
}

}  // namespace aa
