// The progress chart: one bar per counted game, oldest at the left, the best-so-far line drawn
// over them as steps, and the record's bar in the warm colour with a marker above it. Drawn like
// the result screen's tap-times chart, out of plain rectangles.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "progress/ProgressFigures.h"

namespace quorrel {

class ProgressChart : public engine::Component {
public:
    // Set by the scene: the area the chart fills, the note shown without points, the two axis labels.
    engine::Ref<engine::SceneObject> Plot;
    engine::Ref<engine::SceneObject> EmptyNote;
    engine::Color BarColor{1, 1, 1, 1};
    engine::Color RecordColor{1, 1, 1, 1};
    engine::Color LineColor{1, 1, 1, 1};

    // The shortest bar still shows as a sliver.
    static constexpr float MinHeight = 0.04f;
    // Fewer games than this are drawn as bars of the width they have among this many.
    static constexpr std::size_t MinSlots = 10;
    float LineWidth = 6;  // pixels, set by the scene for its screen
    float MarkSize = 28;  // the record's marker

    // The vertical scale: scores from Low to High fill the plot's height up to Top (a fraction
    // of it: above Top is the record marker's room).
    struct Scale {
        double Low = 0, High = 1;
        float Top = 1;
        float Height(double score) const;
    };
    // A scale that shows the differences between the games: from a little below the lowest
    // score (never below zero) to the highest.
    static Scale ScaleFor(const std::vector<ProgressFigures::Point>& points);

    void Show(const std::vector<ProgressFigures::Point>& points);
};

} // namespace quorrel
