// What the renderer draws for an object: a colour and whether the pointer can hit it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Color Tint{1, 1, 1, 1};
    bool RaycastTarget = true;
};

} // namespace engine
