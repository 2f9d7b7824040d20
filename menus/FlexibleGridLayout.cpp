// The counts come from every child, active or not, so a hidden button keeps its cell free;
// only the active children are placed.
#include "menus/FlexibleGridLayout.h"

#include "engine/core/SceneObject.h"

#include <cmath>

namespace quorrel {

namespace {

int CeilDiv(int n, int d) { return static_cast<int>(std::ceil(static_cast<double>(n) / d)); }

} // namespace

void FlexibleGridLayout::Arrange() {
    const int n = static_cast<int>(Owner()->ChildCount());
    if (fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::Height)
        rows = columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    // A count of zero (no children, or none set in the scene) leaves nothing to divide by.
    if (fitType == FitType::Width || fitType == FitType::FixedColumns) rows = columns > 0 ? CeilDiv(n, columns) : 0;
    if (fitType == FitType::Height || fitType == FitType::FixedRows) columns = rows > 0 ? CeilDiv(n, rows) : 0;
    if (rows <= 0 || columns <= 0) return;

    engine::Vec2 size = ContainerSize();
    if (fitX) cellSize.x = (size.x - spacing.x * (columns - 1) - Padding.Left - Padding.Right) / columns;
    if (fitY) cellSize.y = (size.y - spacing.y * (rows - 1) - Padding.Top - Padding.Bottom) / rows;

    for (std::size_t i = 0; i < layoutChildren.size(); ++i) {
        int row = static_cast<int>(i) / columns;
        int column = static_cast<int>(i) - row * columns;
        PlaceChildAlongAxis(layoutChildren[i], Axis::Horizontal, Padding.Left + column * (cellSize.x + spacing.x), cellSize.x);
        PlaceChildAlongAxis(layoutChildren[i], Axis::Vertical, Padding.Top + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

} // namespace quorrel
