/*
 * Keeps a list of timestamped notes in the current runtime and works out from the clock which one
 * is visible. Showing appends to the list, and dismissing only flags the last entry. Visibility
 * and opacity are computed afresh on each query, so no timer or update step is needed.
 */
#include "engine/platform/Notes.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Notes::State& Notes::S() { return Runtime::Current().Get<State>(); }

namespace {
constexpr std::size_t MaxRecords = 200;
float Dp(float dp) { return dp * Screen::Dpi() / 160.0f; }
} // namespace

void Notes::Show(const std::string& text) {
    if (text.empty()) return;
    // The log gets one line: the note's lines joined.
    std::string line = text;
    for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at)) line.replace(at, 1, ": ");
    Log::Info(line);
    if (S().shown.size() >= MaxRecords) S().shown.erase(S().shown.begin());
    S().shown.push_back({text, Time::Now()});
}

void Notes::Dismiss() {
    if (!S().shown.empty()) S().shown.back().Dismissed = true;
}

const NoteRecord* Notes::Current() {
    if (S().shown.empty() || S().shown.back().Dismissed) return nullptr;
    const NoteRecord& last = S().shown.back();
    const double age = Time::Now() - last.Time;
    // A note stamped later than the clock now reads counts as gone. The pointer leads into the
    // list, so don't hold it across Show or Reset.
    return age >= 0 && age < HoldSeconds + FadeSeconds ? &last : nullptr;
}

float Notes::Opacity() {
    const NoteRecord* note = Current();
    if (!note) return 0;
    const double age = Time::Now() - note->Time;
    if (age <= HoldSeconds) return 1;
    // At age 2.75 this gives 1 - 0.25 / 0.5 = 0.5.
    return static_cast<float>(std::clamp(1.0 - (age - HoldSeconds) / FadeSeconds, 0.0, 1.0));
}

Rect Notes::Area() {
    const Rect safe = Screen::SafeArea();
    const float margin = Dp(16);
    const float height = Dp(88);
    return {safe.x + margin, safe.y + safe.h - margin - height, safe.w - 2 * margin, height};
}

} // namespace engine
