// Counts use every child, active or not; the grid itself then places the active ones.
#include "menus/AutoGridLayout.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace quorrel {

void AutoGridLayout::Arrange() {
    const int n = static_cast<int>(Owner()->ChildCount());
    int c = 1, r = 1;
    if (m_IsColumn) {
        c = std::max(coloumns, 1);
        r = static_cast<int>(std::ceil(static_cast<double>(n) / c));
    } else {
        r = std::max(rows, 1);
        c = static_cast<int>(std::ceil(static_cast<double>(n) / r));
    }
    if (r > 0 && c > 0) {
        engine::Vec2 size = ContainerSize();
        CellSize = {(size.x - (c - 1) * Spacing.x - (Padding.Left + Padding.Right)) / c,
                    (size.y - (r - 1) * Spacing.y - (Padding.Top + Padding.Bottom)) / r};
    }
    GridLayout::Arrange();
}

} // namespace quorrel
