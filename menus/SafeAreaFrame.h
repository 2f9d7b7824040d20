// The screen's safe area as the sliding menus see it: its width and height, read once when a
// screen is set up, and points given as fractions of it. Points are screen pixels measured from
// the safe area's own corner, so a phone with a notch or a gesture bar keeps a centred panel
// exactly over its safe area instead of shifting it by the inset below.
#pragma once
#include "engine/core/Math.h"

namespace quorrel {

struct SafeAreaFrame {
    float Width = 0;
    float Height = 0;
    engine::Vec2 Origin{0, 0};

    static SafeAreaFrame Current();

    // (fx * Width, fy * Height) from the safe area's bottom-left corner: (0.5, 0.5) is its centre,
    // (-0.5, 0.5) one width to the left of it, (1.5, 0.5) one width to the right.
    engine::Vec3 Point(float fx, float fy) const {
        return {Origin.x + fx * Width, Origin.y + fy * Height, 0};
    }
};

} // namespace quorrel
