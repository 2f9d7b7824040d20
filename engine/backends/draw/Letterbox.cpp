// Fitting the portrait screen into a window of any shape.
#include "engine/backends/draw/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine::draw {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return box;
    box.Scale = std::min(static_cast<float>(windowWidth) / screenWidth, static_cast<float>(windowHeight) / screenHeight);
    // Whole pixels, so the picture's edges are crisp and the bars even.
    box.Width = std::round(screenWidth * box.Scale);
    box.Height = std::round(screenHeight * box.Scale);
    box.X = std::floor((windowWidth - box.Width) / 2);
    box.Y = std::floor((windowHeight - box.Height) / 2);
    return box;
}

Vec2 Letterbox::ToScreen(float windowX, float windowY, int screenHeight) const {
    if (Scale <= 0) return {-1, -1};
    return {(windowX - X) / Scale, static_cast<float>(screenHeight) - (windowY - Y) / Scale};
}

} // namespace engine::draw
