// A button: a click on its object (or on anything inside it that does not take clicks itself)
// runs its handler.
#pragma once
#include "engine/core/Component.h"

#include <functional>

namespace engine {

class Button : public Component, public ClickHandler {
public:
    std::function<void()> Clicked;
    bool Interactable = true;
    void OnClick(const PointerEvent& event) override;
};

} // namespace engine
