// A filled rectangle: solid colour with alpha, optional rounded corners, optional sprite drawn on it.
#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"

namespace engine {

class Image : public Graphic {
public:
    SpriteId Sprite = SpriteId::None; // drawn in Tint over a transparent rectangle when set
    float CornerRadius = 0;           // pixels
    float OutlineWidth = 0;           // pixels; 0 = filled
};

} // namespace engine
