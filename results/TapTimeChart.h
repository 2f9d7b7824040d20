// A small bar chart of the times between correct taps of the last game, one bar per tap from
// left to right, so a player sees at a glance where they hesitated: slow taps are drawn in the
// warm colour. Long games are folded into at most MaxBars bars, each showing its slowest tap.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace quorrel {

class TapTimeChart : public engine::Component {
public:
    struct Bar {
        float Seconds = 0;   // the time the bar stands for
        float Height = 0;    // fraction of the plot's height, 0..1
        bool Slow = false;
    };

    static constexpr std::size_t MaxBars = 50;
    // A tap counts as slow from this multiple of the game's median tap time.
    static constexpr float SlowFactor = 1.5f;
    // The shortest bar still shows as a sliver.
    static constexpr float MinHeight = 0.04f;

    // Set by the scene: the area the bars fill and the label shown when there is no tap.
    engine::Ref<engine::SceneObject> Plot;
    engine::Ref<engine::SceneObject> EmptyNote;
    engine::Color BarColor{1, 1, 1, 1};
    engine::Color SlowColor{1, 1, 1, 1};

    // Draws the last game's taps before the screen fills, so the bars take part in its grow-in.
    void Awake() override;

    // Replaces the bars with those of `times`.
    void Show(const std::vector<float>& times);

    // The bars for `times`, in tap order.
    static std::vector<Bar> Bars(const std::vector<float>& times);
};

} // namespace quorrel
