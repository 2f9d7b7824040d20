// The standard easing curves. Each maps 0 to 0 and 1 to 1.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic,
};

constexpr Ease DefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

} // namespace engine
