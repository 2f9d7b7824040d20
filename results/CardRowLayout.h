// Lays out a row of cards side by side, centred, with equal widths: only the cards that are
// present take a place, so a screen that hides some of its cards shows the rest without gaps.
// A card is present while it is active and, if it is a bare holder without components of its
// own (a tagged panel's two objects under one holder), while one of its children is active.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace quorrel {

class CardRowLayout : public engine::Component, public engine::LayoutElement {
public:
    float Spacing = 24;       // pixels between two cards
    float MaxCardWidth = 1e9f; // pixels; a lone card stays this narrow

    void ApplyLayout() override;

    static bool Present(const engine::SceneObject* card);
};

} // namespace quorrel
