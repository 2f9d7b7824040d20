// A grid whose rows, columns and cell size follow the number of children and the container's
// size, so a panel of buttons fills its space on any screen.
#pragma once
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace quorrel {

class FlexibleGridLayout : public engine::LayoutGroup {
public:
    enum class FitType { Uniform = 0, Width = 1, Height = 2, FixedRows = 3, FixedColumns = 4 };

    FitType fitType = FitType::Uniform;
    int rows = 0;
    int columns = 0;
    engine::Vec2 cellSize{0, 0};
    engine::Vec2 spacing{0, 0};
    bool fitX = false;
    bool fitY = false;

protected:
    void Arrange() override;
};

} // namespace quorrel
