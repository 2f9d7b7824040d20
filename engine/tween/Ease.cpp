// Easing formulas (t in 0..1).
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Maps linear progress to eased progress with closed-form curves and keeps no state between calls.
// Evaluate clamps its input and answers both ends itself, so the formulas run strictly between 0
// and 1. The bounce cases share one helper, mirrored or halved to fit. Back and elastic curves
// leave the 0..1 range on the way, so callers must accept overshoot.
constexpr float Pi = 3.14159265358979f;
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
constexpr float BackC3 = BackC1 + 1;

// Four parabolas joined end to end, each shifted so its low point falls mid-arc. For t = 0.5 the
// second applies: t becomes about -0.045, giving 0.0156 + 0.75 = 0.7656.
float OutBounceF(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Exact ends matter for the elastic curves: InElastic's formula gives about -0.0005 at 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine: return std::sin(t * Pi / 2);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack: return BackC3 * t * t * t - BackC1 * t * t;
    case Ease::OutBack: return 1 + BackC3 * std::pow(t - 1, 3.0f) + BackC1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((BackC2 + 1) * 2 * t - BackC2)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((BackC2 + 1) * (t * 2 - 2) + BackC2) + 2) / 2;
    case Ease::InBounce: return 1 - OutBounceF(1 - t);
    case Ease::OutBounce: return OutBounceF(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounceF(1 - 2 * t)) / 2 : (1 + OutBounceF(2 * t - 1)) / 2;
    case Ease::InElastic: {
        const float c4 = (2 * Pi) / 3;
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    }
    case Ease::OutElastic: {
        const float c4 = (2 * Pi) / 3;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    }
    // Reached for a value outside the enumerators, which then runs linearly.
    return t;
}

} // namespace engine
