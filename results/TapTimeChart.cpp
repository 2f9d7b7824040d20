// The chart reads the same list the statistics are taken from and changes nothing else.
#include "results/TapTimeChart.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "stores/MyUtility.h"

namespace quorrel {

namespace {

// Takes its own copy, so sorting leaves the caller's tap order alone. Needs at least one value,
// which the early return in Bars ensures; an even count averages the middle two.
float Median(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0f;
}

constexpr float BarGap = 0.18f; // of each bar's slot, split between its two sides

} // namespace

std::vector<TapTimeChart::Bar> TapTimeChart::Bars(const std::vector<float>& times) {
    std::vector<Bar> bars;
    if (times.empty()) return bars;

    // Consecutive taps share a bar once there are more taps than bars; the bar shows the slowest.
    const std::size_t count = std::min(times.size(), MaxBars);
    for (std::size_t b = 0; b < count; ++b) {
        // Integer division spreads the remainder: 120 taps in 50 bars give slices 0-1, 2-3, then
        // 4-6. As count never exceeds the number of taps, no slice is empty and max_element can be
        // dereferenced.
        const std::size_t first = b * times.size() / count;
        const std::size_t last = (b + 1) * times.size() / count;
        bars.push_back({*std::max_element(times.begin() + static_cast<std::ptrdiff_t>(first),
                                          times.begin() + static_cast<std::ptrdiff_t>(last)),
                        0, false});
    }

    const float longest = std::max_element(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) {
                              return a.Seconds < b.Seconds;
                          })->Seconds;
    // The median comes from all taps, not the folded bars: 0.4, 0.5, 0.6 and 1.0 s give 0.55, so
    // bars from 0.825 s are slow.
    const float slowFrom = Median(times) * SlowFactor;
    for (Bar& bar : bars) {
        bar.Height = longest > 0 ? std::max(MinHeight, bar.Seconds / longest) : MinHeight;
        // Without the first test, a game of all zero times would have a threshold of 0 and mark
        // every bar slow.
        bar.Slow = bar.Seconds > 0 && bar.Seconds >= slowFrom;
    }
    return bars;
}

void TapTimeChart::Awake() {
    // A missing list is drawn like a game without taps; being static, the empty list can be passed
    // by reference.
    static const std::vector<float> none;
    Show(MyUtility::elapsedTimeList ? *MyUtility::elapsedTimeList : none);
}

void TapTimeChart::Show(const std::vector<float>& times) {
    engine::SceneObject* plot = Plot.Get();
    if (!plot) return;
    for (const auto& child : plot->Children()) engine::World::Get().Destroy(child.get());

    const std::vector<Bar> bars = Bars(times);
    if (engine::SceneObject* note = EmptyNote.Get()) note->SetActive(bars.empty());

    const float slot = bars.empty() ? 0 : 1.0f / static_cast<float>(bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        engine::SceneObject* o = plot->AddChild("Bar" + std::to_string(i + 1));
        const float left = static_cast<float>(i) * slot;
        // With 50 bars a slot is 0.02 wide, so the first bar spans 0.0018 to 0.0182.
        o->AnchorMin = {left + slot * BarGap / 2, 0};
        o->AnchorMax = {left + slot * (1 - BarGap / 2), bars[i].Height};
        o->Size = {0, 0};
        o->Offset = {0, 0};
        auto* image = o->AddComponent<engine::Image>();
        image->Tint = bars[i].Slow ? SlowColor : BarColor;
        image->CornerRadius = 4;
        image->RaycastTarget = false;
    }
}

} // namespace quorrel
