// The engine's grid with a cell size worked out from the container: give the columns (or the
// rows), and the cells share the container's width and height.
#pragma once
#include "engine/ui/GridLayout.h"

namespace quorrel {

class AutoGridLayout : public engine::GridLayout {
public:
    bool m_IsColumn = true; // the column count is given; false: the row count is
    int coloumns = 5;
    int rows = 5;

protected:
    void Arrange() override;
};

} // namespace quorrel
