// Spells out a switch's state next to its colour, so the settings read the same to a player who
// cannot tell the on and off colours apart: "ON" while the switch's image shows the on colour,
// else "OFF". It only reads the colour the main menu gives the switch.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <string>

namespace quorrel {

class SwitchStateText : public engine::Component, public engine::LayoutElement {
public:
    engine::Ref<engine::Image> Switch;
    engine::Color OnColor{0, 1, 0, 0.8f};
    std::string OnText = "ON";
    std::string OffText = "OFF";

    void ApplyLayout() override;
};

} // namespace quorrel
