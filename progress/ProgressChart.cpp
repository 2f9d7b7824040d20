#include "progress/ProgressChart.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace quorrel {

namespace {

constexpr float BarGap = 0.25f; // of each bar's slot, split between its two sides

engine::SceneObject* Rect(engine::SceneObject* plot, const std::string& name, engine::Vec2 min, engine::Vec2 max,
                          engine::Vec2 offset, engine::Vec2 size, engine::Color color, float radius) {
    engine::SceneObject* o = plot->AddChild(name);
    o->AnchorMin = min;
    o->AnchorMax = max;
    o->Size = size;
    o->Offset = offset;
    auto* image = o->AddComponent<engine::Image>();
    image->Tint = color;
    image->CornerRadius = radius;
    image->RaycastTarget = false;
    return o;
}

} // namespace

float ProgressChart::Scale::Height(double score) const {
    if (High <= Low) return Top;
    return std::clamp(static_cast<float>((score - Low) / (High - Low)), MinHeight, 1.0f) * Top;
}

ProgressChart::Scale ProgressChart::ScaleFor(const std::vector<ProgressFigures::Point>& points) {
    Scale s;
    if (points.empty()) return s;
    double low = points.front().Score, high = low;
    for (const auto& p : points) {
        low = std::min({low, p.Score, p.BestSoFar});
        high = std::max({high, p.Score, p.BestSoFar});
    }
    const double room = high > low ? (high - low) * 0.25 : std::max(high * 0.25, 1.0);
    s.Low = std::max(0.0, low - room);
    s.High = high;
    if (s.High <= s.Low) s.High = s.Low + 1;
    return s;
}

void ProgressChart::Show(const std::vector<ProgressFigures::Point>& points) {
    engine::SceneObject* plot = Plot.Get();
    if (!plot) return;
    for (const auto& child : plot->Children()) engine::World::Get().Destroy(child.get());
    if (engine::SceneObject* note = EmptyNote.Get()) note->SetActive(points.empty());
    if (points.empty()) return;

    Scale scale = ScaleFor(points);
    // The tallest bar leaves room above it for the record's marker, inside the plot (the
    // legend sits right above it).
    const float plotHeight = plot->ScreenRect().h;
    scale.Top = plotHeight > 0 ? std::clamp(1.0f - (MarkSize * 1.5f + LineWidth) / plotHeight, 0.5f, 1.0f) : 1.0f;
    // A few games keep the width a bar has among MinSlots: one game is one bar, not a block.
    const float slot = 1.0f / static_cast<float>(std::max(points.size(), MinSlots));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float left = static_cast<float>(i) * slot;
        const auto& p = points[i];
        Rect(plot, "Bar" + std::to_string(i + 1), {left + slot * BarGap / 2, 0},
             {left + slot * (1 - BarGap / 2), scale.Height(p.Score)}, {0, 0}, {0, 0},
             p.Record ? RecordColor : BarColor, 3);
    }
    // The best-so-far line: a step at each game that bettered it, level in between.
    std::size_t runStart = 0;
    for (std::size_t i = 1; i <= points.size(); ++i) {
        if (i < points.size() && points[i].BestSoFar == points[runStart].BestSoFar) continue;
        const float y = scale.Height(points[runStart].BestSoFar);
        Rect(plot, "Best" + std::to_string(runStart + 1), {static_cast<float>(runStart) * slot, y},
             {static_cast<float>(i) * slot, y}, {0, 0}, {0, LineWidth}, LineColor, 0);
        if (i < points.size()) {
            const float y2 = scale.Height(points[i].BestSoFar);
            const float x = static_cast<float>(i) * slot;
            Rect(plot, "Step" + std::to_string(i + 1), {x, std::min(y, y2)}, {x, std::max(y, y2)}, {0, 0},
                 {LineWidth, LineWidth}, LineColor, 0);
        }
        runStart = i;
    }
    // The record's marker: a dot above its bar.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i].Record) continue;
        const float x = (static_cast<float>(i) + 0.5f) * slot;
        const float y = scale.Height(points[i].Score);
        Rect(plot, "RecordMark", {x, y}, {x, y}, {0, MarkSize}, {MarkSize, MarkSize}, RecordColor, MarkSize / 2);
    }
}

} // namespace quorrel
