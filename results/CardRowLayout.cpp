// The row is recomputed every layout pass; cards change only their anchors, offset and size.
#include "results/CardRowLayout.h"

#include <algorithm>
#include <vector>

namespace quorrel {

// A childless object without components counts as present, since it has no children to judge it
// by.
bool CardRowLayout::Present(const engine::SceneObject* card) {
    if (!card->ActiveSelf()) return false;
    if (!card->Components().empty() || card->ChildCount() == 0) return true;
    return std::any_of(card->Children().begin(), card->Children().end(),
                       [](const auto& child) { return child->ActiveSelf(); });
}

void CardRowLayout::ApplyLayout() {
    engine::SceneObject* row = Owner();
    std::vector<engine::SceneObject*> cards;
    for (const auto& child : row->Children())
        if (Present(child.get())) cards.push_back(child.get());
    // Also keeps the division by the number of cards below from dividing by zero.
    if (cards.empty()) return;

    const engine::Rect area = row->LocalRect();
    const float n = static_cast<float>(cards.size());
    // With a width of 1000, three cards and a spacing of 24, each gets (1000 - 48) / 3, about 317.
    // Capped at 300, the row totals 948 and the first centre lies at 26 + 150 = 176. The outer max
    // stops a narrow row from giving negative widths.
    const float width = std::max(0.0f, std::min(MaxCardWidth, (area.w - Spacing * (n - 1)) / n));
    const float total = width * n + Spacing * (n - 1);
    float x = (area.w - total) / 2 + width / 2;
    for (engine::SceneObject* card : cards) {
        card->AnchorMin = {0, 0};
        card->AnchorMax = {0, 1};
        card->Pivot = {0.5f, 0.5f};
        card->Size = {width, 0};
        card->Offset = {x, 0};
        x += width + Spacing;
    }
}

} // namespace quorrel
