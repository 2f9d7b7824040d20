#include "engine/ui/SharedFontSize.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"

#include <algorithm>

namespace engine {

void SharedFontSize::Add(Label* label) {
    if (label) members.push_back({Ref<Label>(label), label->FontSize});
}

void SharedFontSize::ApplyLayout() {
    const TextMeasurer* measurer = TextMetrics::Get();
    if (!measurer || measurer->Width("M", 32, false) <= 0) return; // no fonts (yet): nothing to fit with
    // What the sizes depend on: the shown texts and their boxes.
    std::string key;
    for (const Member& m : members) {
        const Label* l = m.Which.Get();
        if (!l || !l->Owner()->ActiveInHierarchy() || l->Text.empty()) continue;
        const Rect r = l->Owner()->LocalRect();
        key += l->Text + '\x1f' + std::to_string(static_cast<int>(r.w * 4)) + 'x' +
               std::to_string(static_cast<int>(r.h * 4)) + '\x1e';
    }
    if (key == fittedFor) return;
    fittedFor = key;
    float smallest = 0;
    for (const Member& m : members) {
        const Label* l = m.Which.Get();
        if (!l || !l->Owner()->ActiveInHierarchy() || l->Text.empty()) continue;
        std::vector<TextRun> runs = ParseRichText(l->Text);
        if (l->Bold)
            for (TextRun& run : runs) run.Style.Bold = true;
        const Rect r = l->Owner()->LocalRect();
        TextBox box;
        box.Width = r.w;
        box.Height = r.h;
        box.Wrap = l->WordWrap;
        const float fitted = FitFontSize(runs, *measurer, box, std::min(l->MinFontSize, m.Largest), m.Largest);
        smallest = smallest == 0 ? fitted : std::min(smallest, fitted);
    }
    if (smallest <= 0) return;
    size = smallest;
    // Each keeps fitting itself (a text changed later still fits), at most the row's size.
    for (const Member& m : members)
        if (Label* l = m.Which.Get()) l->FontSize = std::min(m.Largest, smallest);
}

} // namespace engine
