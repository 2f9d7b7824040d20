// What a screen owes the player, checked on what is on screen now: every button at least 48 dp
// on both sides, every text contrasting at least 4.5:1 with what it is drawn on, and everything
// but the background inside the safe area. The menu and progress screen tests share it.
#pragma once
#include "engine/core/World.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "menus/ContrastText.h"
#include "scenes/SceneKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace quorrel {

namespace screen_checks {

using Filter = std::function<bool(const engine::SceneObject*)>;

// What the text of a label is drawn on: the nearest plain image at or above `o`, itself drawn
// over the nearest one above that, down to the screen's background.
inline engine::Color Behind(const engine::SceneObject* o) {
    std::vector<engine::Color> layers;
    for (const engine::SceneObject* p = o; p; p = p->Parent())
        if (auto* image = p->GetComponent<engine::Image>(); image && image->Sprite == engine::SpriteId::None)
            layers.push_back(image->Tint);
    engine::Color shown = kit::colors::Background;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) shown = ContrastText::Over(*it, shown);
    return shown;
}

// Checks every visible object that `checked` accepts (`outsideSafeArea` names those allowed to
// reach past the safe area). Returns how many texts had their contrast checked, so that a caller
// can require them: a check that matched no label must not pass.
inline int Check(const Filter& checked, const Filter& outsideSafeArea = {}) {
    const float target = kit::Dp(48) - 0.5f;
    const engine::Rect safe = engine::Screen::SafeArea();
    int texts = 0;
    engine::World::Get().Walk([&](engine::SceneObject* o) {
        const engine::Rect r = o->ScreenRect();
        if (!o->ActiveInHierarchy() || r.w <= 1 || r.h <= 1 || !checked(o)) return;
        if (o->GetComponent<engine::Button>()) {
            EXPECT_GE(r.w, target) << o->Path();
            EXPECT_GE(r.h, target) << o->Path();
        }
        if (auto* label = o->GetComponent<engine::Label>(); label && !label->Text.empty()) {
            const engine::Color under = Behind(o->Parent());
            const engine::Color ink = ContrastText::Over(label->Tint, under);
            EXPECT_GE(ContrastText::Contrast(ink, under), 4.5f) << o->Path() << " \"" << label->Text << "\"";
            ++texts;
        }
        if (o->Parent() && !(outsideSafeArea && outsideSafeArea(o)) &&
            (o->GetComponent<engine::Image>() || o->GetComponent<engine::Label>())) {
            EXPECT_GE(r.x, safe.x - 1) << o->Path();
            EXPECT_GE(r.y, safe.y - 1) << o->Path();
            EXPECT_LE(r.x + r.w, safe.x + safe.w + 1) << o->Path();
            EXPECT_LE(r.y + r.h, safe.y + safe.h + 1) << o->Path();
        }
    });
    return texts;
}

} // namespace screen_checks

} // namespace quorrel
