// The chart of the times between correct taps, and the layout of both screens on every phone
// shape: inside the safe area, touch targets of 48 dp at least, and the chart clear of
// everything else on the result screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "menus/ContrastText.h"
#include "results/ResultsFixture.h"
#include "results/TapTimeChart.h"
#include "scenes/SceneKit.h"

namespace quorrel {

namespace {

using engine::Rect;
using engine::SceneObject;

// The first tests call the bar calculation on plain lists and check heights, slow marks and
// folding. The Layout tests then open the result screen (scene 4) and the highscores screen (scene
// 5) and measure what was built: rectangles against the safe area, chart against neighbours, label
// colours against their backgrounds. Their helpers walk the whole scene, so a new element is
// checked without being listed. Rectangles are measured after 0.6 s, once the grow-in is over.
TEST(TapTimeChartBars, OneBarPerTapScaledToTheSlowestWithSlowTapsMarked) {
    const auto bars = TapTimeChart::Bars({1.0f, 1.2f, 4.0f, 0.9f, 1.1f});
    ASSERT_EQ(bars.size(), 5u);
    EXPECT_FLOAT_EQ(bars[2].Height, 1.0f);
    // Heights are shares of the slowest tap: 1.0 / 4.0 = 0.25.
    EXPECT_FLOAT_EQ(bars[0].Height, 0.25f);
    for (std::size_t i = 0; i < bars.size(); ++i) EXPECT_EQ(bars[i].Slow, i == 2) << i;
}

TEST(TapTimeChartBars, EvenTapsHaveNoSlowOnesAndTinyTapsStillShow) {
    for (const auto& bar : TapTimeChart::Bars({2.0f, 2.0f, 2.0f})) EXPECT_FALSE(bar.Slow);
    // 0.01 / 5.0 is 0.002 of the full height, so the lower limit takes over and the bar stays
    // visible.
    const auto bars = TapTimeChart::Bars({0.01f, 5.0f});
    EXPECT_FLOAT_EQ(bars[0].Height, TapTimeChart::MinHeight);
    EXPECT_TRUE(TapTimeChart::Bars({}).empty());
    // A slowest time of zero leaves nothing to scale by; such a list must still give bars, none of
    // them slow.
    for (const auto& bar : TapTimeChart::Bars({0.0f, 0.0f})) EXPECT_FALSE(bar.Slow);
}

// One tap of 6.0 among 199 of 1.0 must still mark its bar after folding, which averaging a group
// could hide. Tap i lands in bar i * MaxBars / 200, rounded down.
TEST(TapTimeChartBars, LongGamesFoldIntoBarsThatKeepTheirSlowestTap) {
    std::vector<float> times(200, 1.0f);
    times[137] = 6.0f;
    const auto bars = TapTimeChart::Bars(times);
    ASSERT_EQ(bars.size(), TapTimeChart::MaxBars);
    int slow = 0;
    for (const auto& bar : bars) slow += bar.Slow;
    EXPECT_EQ(slow, 1);
    EXPECT_TRUE(bars[137 * TapTimeChart::MaxBars / 200].Slow);
}

class Layout : public ResultsFixture {
protected:
    void TearDown() override {
        // The profile is shared static state, so it is put back for the tests that follow.
        engine::Screen::SetProfile(engine::Screen::Default());
        ResultsFixture::TearDown();
    }
    static bool Inside(const Rect& inner, const Rect& outer) {
        // Half a pixel of slack for rounding in the layout.
        const float e = 0.5f;
        return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.w <= outer.x + outer.w + e &&
               inner.y + inner.h <= outer.y + outer.h + e;
    }
    // Strict comparisons, so rectangles that only share an edge do not overlap: one ending at x =
    // 10 and one starting there are clear of each other.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    // Every visible element inside the safe area and every button big enough to tap.
    static void ExpectFitsTheSafeArea() {
        const Rect safe = engine::Screen::SafeArea();
        engine::World::Get().Walk([&](SceneObject* o) {
            // Hidden elements, the canvas and objects that draw nothing are left out.
            if (!o->ActiveInHierarchy() || o->Name == "Canvas" || !o->GetComponent<engine::Graphic>()) return;
            if (o->GetComponent<engine::ParticleBurst>()) return;
            EXPECT_TRUE(Inside(o->ScreenRect(), safe)) << o->Path();
            if (o->GetComponent<engine::Button>()) {
                EXPECT_GE(o->ScreenRect().w, kit::Dp(48) - 0.5f) << o->Path();
                EXPECT_GE(o->ScreenRect().h, kit::Dp(48) - 0.5f) << o->Path();
            }
        });
    }
};

TEST_F(Layout, BothScreensFitEveryPhoneAndTheChartCoversNothing) {
    for (const auto& device : engine::Screen::Devices()) {
        SCOPED_TRACE(device.Name);
        engine::Screen::SetProfile(device);

        Relaunch();
        // Losing on wrong taps brings up the wrong-tap, time and tile panels together, so the
        // chart has that many neighbours to stay clear of.
        Modes::Mode = GameType::Roman;
        MyUtility::EndedProperly = false;
        MyUtility::WrongClicks = 4;
        MyUtility::elapsedTimeList = std::make_shared<std::vector<float>>(std::vector<float>{0.7f, 1.9f, 0.8f});
        Open(4);
        Seconds(0.6f);
        ExpectFitsTheSafeArea();
        const Rect chart = Object("TapChart")->ScreenRect();
        for (const char* name : {"ModeTitle", "LRT", "ART", "HRT", "TimeScoreCaption", "TimeScoreValue1",
                                 "TileScoreValue1", "WrongClickValue1", "ADText", "PlayAgainButton", "ShareButton",
                                 "HomeButton"})
            EXPECT_FALSE(Overlap(chart, Object(name)->ScreenRect())) << name;

        Relaunch();
        Open(5);
        Seconds(0.6f);
        ExpectFitsTheSafeArea();
    }
}

// Every label against the nearest filled shape behind it (its own object's or an ancestor's);
// at least `atLeast` of them, so a screen whose labels were missed fails.
void ExpectReadableLabels(int atLeast) {
    int labels = 0;
    engine::World::Get().Walk([&](SceneObject* o) {
        auto* label = o->GetComponent<engine::Label>();
        if (!label || !o->ActiveInHierarchy()) return;
        // Used when no ancestor has a filled shape.
        engine::Color behind = kit::colors::Background;
        for (SceneObject* p = o; p; p = p->Parent()) {
            auto* image = p->GetComponent<engine::Image>();
            // Only an untextured, practically opaque image counts as the background; an icon or a
            // translucent layer does not settle the colour behind the text, so the search goes on
            // upwards.
            if (image && image->Sprite == engine::SpriteId::None && image->Tint.a > 0.99f) {
                behind = image->Tint;
                break;
            }
        }
        EXPECT_GE(ContrastText::Contrast(label->Tint, behind), 4.5) << o->Path() << " \"" << label->Text << "\"";
        ++labels;
    });
    EXPECT_GE(labels, atLeast) << "texts checked";
}

TEST_F(Layout, EveryLabelContrastsWithWhatLiesBehindIt) {
    Modes::Mode = GameType::Timed;
    MyUtility::EndedProperly = false;
    MyUtility::WrongClicks = 4;
    Open(4);
    // This ending shows three panels. The one below shows two, wrong taps and high score, so its
    // minimum is lower by one caption and one value: 20.
    ExpectReadableLabels(22);
    // Mode and wrong taps carry over, since the scene is opened again without a Relaunch.
    MyUtility::EndedProperly = true;
    MyUtility::NewHighscore = true;
    Open(4);
    ExpectReadableLabels(20);
    Open(5);
    ExpectReadableLabels(23);
}

TEST_F(Layout, ChartBarsFollowTheTapsAndSlowOnesUseTheWarmColour) {
    MyUtility::elapsedTimeList = std::make_shared<std::vector<float>>(std::vector<float>{1.0f, 1.1f, 3.5f, 0.9f});
    Open(4);
    Seconds(0.6f);
    for (int i = 1; i <= 4; ++i) {
        SceneObject* bar = Object("Bar" + std::to_string(i));
        ASSERT_NE(bar, nullptr) << i;
        // Bars are named from 1, so Bar3 is the 3.5 s tap, the only one expected in the warm
        // colour.
        EXPECT_EQ(bar->GetComponent<engine::Image>()->Tint, i == 3 ? kit::colors::Warm : kit::colors::Accent) << i;
    }
    EXPECT_EQ(Object("Bar5"), nullptr);
    // 3.5 / 0.9 is about 3.9, so a factor of 3 leaves room for rounding.
    EXPECT_GT(Object("Bar3")->ScreenRect().h, 3 * Object("Bar4")->ScreenRect().h);
    EXPECT_FALSE(Shown("NoTaps"));
}

// The list exists but is empty, as after a game lost without one correct tap.
TEST_F(Layout, AGameWithoutCorrectTapsShowsANoteInsteadOfBars) {
    MyUtility::elapsedTimeList = std::make_shared<std::vector<float>>();
    Open(4);
    EXPECT_TRUE(Shown("NoTaps"));
    EXPECT_EQ(Object("Bar1"), nullptr);
}

} // namespace

} // namespace quorrel
