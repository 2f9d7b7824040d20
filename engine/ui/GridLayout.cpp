// Grid placement: work out the columns and rows, then put child i into its cell.
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int CeilDiv(int n, int d) { return (n + d - 1) / d; }

// How many cells of `cell` with `spacing` between them fit into `room` (at least one).
int Fitting(float room, float cell, float spacing) {
    float step = cell + spacing;
    if (step <= 0) return 1 << 20;
    // A hair of slack so that a room computed as exactly k cells does not round down to k - 1.
    return std::max(1, static_cast<int>(std::floor((room + spacing + 0.001f) / step)));
}

} // namespace

void GridLayout::Arrange() {
    const int n = static_cast<int>(layoutChildren.size());
    usedColumns = usedRows = 0;
    if (n == 0) return;
    Vec2 size = ContainerSize();

    int columns = 1, rows = 1;
    switch (Constraint) {
    case GridConstraint::FixedColumnCount:
        columns = std::max(1, ConstraintCount);
        rows = CeilDiv(n, columns);
        break;
    case GridConstraint::FixedRowCount:
        rows = std::max(1, ConstraintCount);
        columns = CeilDiv(n, rows);
        break;
    case GridConstraint::Flexible:
        if (StartAxis == Axis::Horizontal) {
            columns = Fitting(size.x - Padding.Left - Padding.Right, CellSize.x, Spacing.x);
            rows = CeilDiv(n, columns);
        } else {
            rows = Fitting(size.y - Padding.Top - Padding.Bottom, CellSize.y, Spacing.y);
            columns = CeilDiv(n, rows);
        }
        break;
    }
    // The cells actually used along the start axis cannot outnumber the children.
    if (StartAxis == Axis::Horizontal) columns = std::min(columns, n);
    else rows = std::min(rows, n);
    usedColumns = columns;
    usedRows = rows;

    const bool fromRight = StartCorner == GridCorner::UpperRight || StartCorner == GridCorner::LowerRight;
    const bool fromBottom = StartCorner == GridCorner::LowerLeft || StartCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int column = StartAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = StartAxis == Axis::Horizontal ? i / columns : i % rows;
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        SceneObject* child = layoutChildren[static_cast<std::size_t>(i)];
        PlaceChildAlongAxis(child, Axis::Horizontal, Padding.Left + column * (CellSize.x + Spacing.x), CellSize.x);
        PlaceChildAlongAxis(child, Axis::Vertical, Padding.Top + row * (CellSize.y + Spacing.y), CellSize.y);
    }
}

} // namespace engine
