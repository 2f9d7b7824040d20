// Two rows of equal count; every pass overwrites the scene's rows and columns.
#include "menus/MyCustomLayout.h"

namespace quorrel {

void MyCustomLayout::Arrange() {
    rows = 2;
    columns = static_cast<int>(layoutChildren.size()) / 2;
    if (columns <= 0) return; // fewer than two children: no strip to lay out

    engine::Vec2 size = ContainerSize();
    float w = (size.x - spacing.x * (columns - 1) - Padding.Left - Padding.Right) / columns;
    float h0 = ((size.y - spacing.y * (rows - 1) - Padding.Top - Padding.Bottom) / rows) / (Ratio * 0.5f);

    for (std::size_t i = 0; i < layoutChildren.size(); ++i) {
        int row = static_cast<int>(i) / columns;
        int column = static_cast<int>(i) - row * columns;
        float h = row == 1 ? h0 * (Ratio - 1) : h0;
        cellSize = {w, h};
        PlaceChildAlongAxis(layoutChildren[i], Axis::Horizontal, Padding.Left + column * (w + spacing.x), w);
        PlaceChildAlongAxis(layoutChildren[i], Axis::Vertical, Padding.Top + row * (h0 + spacing.y), h);
    }
}

} // namespace quorrel
