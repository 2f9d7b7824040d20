// Where the virtual screen sits in a window: scaled to fit, centred, with bars on the sides
// that are too long; and the way back from a window pixel to a screen pixel (origin bottom left).
#pragma once
#include "engine/core/Math.h"

namespace engine::draw {

struct Letterbox {
    float X = 0, Y = 0;   // top-left corner of the picture in the window, pixels from the top left
    float Width = 0, Height = 0;
    float Scale = 1;      // window pixels per screen pixel

    static Letterbox Fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
    // A window pixel (y down) as a screen pixel (y up). Points on the bars land outside the screen.
    Vec2 ToScreen(float windowX, float windowY, int screenHeight) const;
};

} // namespace engine::draw
