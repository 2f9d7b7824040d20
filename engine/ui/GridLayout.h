// A layout group that places its children in a grid of equal cells: filled from a start corner
// along a start axis, with a spacing between cells, and the column or row count either fixed or
// as many as fit the container.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayout : public LayoutGroup {
public:
    Vec2 CellSize{100, 100};
    Vec2 Spacing{0, 0};
    GridCorner StartCorner = GridCorner::UpperLeft;
    Axis StartAxis = Axis::Horizontal;
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2; // columns or rows, for the fixed constraints

    // The grid of the last pass, in cells actually used.
    int Columns() const { return usedColumns; }
    int Rows() const { return usedRows; }

protected:
    void Arrange() override;

private:
    int usedColumns = 0;
    int usedRows = 0;
};

} // namespace engine
