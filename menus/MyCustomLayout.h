// A strip of two rows with the same number of cells each, the first row short and the second
// tall: their heights keep the proportion 1 : (Ratio - 1) of the usable height.
#pragma once
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace quorrel {

class MyCustomLayout : public engine::LayoutGroup {
public:
    int rows = 2;
    int columns = 0;
    engine::Vec2 cellSize{0, 0};
    engine::Vec2 spacing{0, 0};
    float Ratio = 6;

protected:
    void Arrange() override;
};

} // namespace quorrel
