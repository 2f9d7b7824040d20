// The play screen's layout on several phone shapes: inside the safe area, touch targets of at
// least 48 dp, legible text, the names automation relies on, and the tag groups of focus mode.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "menus/ContrastText.h"
#include "play/PlayFixture.h"
#include "scenes/SceneKit.h"

namespace quorrel {

namespace {

constexpr auto Contrast = &ContrastText::Contrast;

// What a label is read against: the nearest opaque image at or above it, else the screen's background.
engine::Color Behind(engine::SceneObject* label) {
    for (engine::SceneObject* o = label; o; o = o->Parent())
        if (auto* img = o->GetComponent<engine::Image>(); img && img->Tint.a >= 0.9f && img->Sprite == engine::SpriteId::None)
            return img->Tint;
    return kit::colors::Background;
}

bool Inside(engine::Rect inner, engine::Rect outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.w <= outer.x + outer.w + 1 &&
           inner.y + inner.h <= outer.y + outer.h + 1;
}

class PlayLayout : public PlayFixture {
protected:
    void TearDown() override {
        engine::Screen::SetProfile(engine::Screen::Default());
        PlayFixture::TearDown();
    }
};

TEST_F(PlayLayout, FitsTheSafeAreaWithLargeTargetsOnEveryPhone) {
    for (const char* device : {"phone", "phone-flat", "phone-16x9", "phone-small", "phone-wide-notch"}) {
        SCOPED_TRACE(device);
        ASSERT_TRUE(engine::Screen::Use(device));
        OpenAndPlay(GameType::Normal);
        Object("PauseMenu")->SetActive(true); // measured as it will be shown
        Object("GameOverPanel")->SetActive(true);
        const engine::Rect safe = engine::Screen::SafeArea();
        const float minTarget = kit::Dp(48) - 0.5f;

        int checked = 0;
        engine::World::Get().Walk([&](engine::SceneObject* o) {
            if (!o->ActiveInHierarchy() || !o->GetComponent<engine::Graphic>() || o->Name == "Canvas") return;
            ++checked;
            EXPECT_TRUE(Inside(o->ScreenRect(), safe)) << o->Path();
            // Nothing spills over the card or button it sits on (the lens's count badge is
            // meant to overhang its button's edge).
            engine::SceneObject* holder = o->Parent();
            if (holder && holder->GetComponent<engine::Image>() && o->Name != "FindBadge") {
                EXPECT_TRUE(Inside(o->ScreenRect(), holder->ScreenRect())) << o->Path();
            }
            if (o->GetComponent<engine::Button>() || o->GetComponent<Tile>()) {
                EXPECT_GE(o->ScreenRect().w, minTarget) << o->Path();
                EXPECT_GE(o->ScreenRect().h, minTarget) << o->Path();
            }
        });
        EXPECT_GT(checked, 100);
    }
}

TEST_F(PlayLayout, TextStandsOutFromWhatLiesBehindIt) {
    OpenAndPlay(GameType::Normal);
    Object("PauseMenu")->SetActive(true);
    Object("GameOverPanel")->SetActive(true);
    int labels = 0;
    engine::World::Get().Walk([&](engine::SceneObject* o) {
        auto* label = o->GetComponent<engine::Label>();
        if (!label || !o->ActiveInHierarchy()) return;
        EXPECT_GE(Contrast(label->Tint, Behind(o)), 4.5) << o->Path();
        ++labels;
    });
    EXPECT_GE(labels, 43) << "texts checked";
    // The clock turns red in its last seconds.
    EXPECT_GE(Contrast(engine::Color{1, 0, 0, 1}, Behind(Object("TimeText"))), 4.5);
}

TEST_F(PlayLayout, ObjectsCarryTheNamesAutomationUses) {
    Open(GameType::Normal);
    for (const char* name : {"GameManager", "HideNumberPanel", "Board", "NextTile", "PauseMenu", "PauseButtonObject",
                             "CountDownPanel", "GameOverPanel", "RestartButton", "FindButtonText", "WrongClicksText",
                             "TimeText", "HighscoreText", "FindButton", "FocusButton", "ContinueButton", "ExitButton"})
        EXPECT_NE(Object(name), nullptr) << name;
    for (Tile* t : Tiles()) {
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->Owner()->Find("Box"), nullptr);
        EXPECT_EQ(t->GetTileText()->Owner()->Parent()->Name, "Box");
    }
    EXPECT_EQ(Object("WrongClicksText")->Parent()->Name, "WrongClicksFrame");
}

TEST_F(PlayLayout, FocusModeNeverHidesItsOwnButton) {
    Open(GameType::Normal);
    EXPECT_GT(Peer().Panels145(), 0u);
    EXPECT_GT(Peer().Panels2bcd(), 0u);
    EXPECT_GT(Peer().Panels23(), 0u);
    for (engine::SceneObject* o = Object("FocusButton"); o; o = o->Parent())
        EXPECT_TRUE(o->Tag != "Hide145" && o->Tag != "Hide2bcd") << o->Path();
    for (engine::SceneObject* o = Object("Tile00"); o; o = o->Parent())
        EXPECT_TRUE(o->Tag != "Hide145" && o->Tag != "Hide2bcd") << o->Path();
}

} // namespace

} // namespace quorrel
