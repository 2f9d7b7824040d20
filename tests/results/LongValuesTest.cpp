// Long values on the screens that show records and results, on every phone shape, laid out with
// the real fonts as the renderer lays them out: each value keeps its unit on its own line, stays
// inside its card, and keeps a clear gap from the caption or title beside it.
#include "menus/MenuFixture.h"

#include <cmath>

#include "engine/backends/draw/FontLibrary.h"
#include "engine/ui/RichText.h"
#include "scenes/SceneKit.h"

namespace quorrel {

using namespace engine;

namespace {

class LongValues : public MenuFixture {
protected:
    static void SetUpTestSuite() {
        fonts = new draw::FontLibrary();
        std::string error;
        ASSERT_TRUE(fonts->Load(error)) << error;
    }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }

    struct Drawn {
        Rect Ink;       // the laid-out text on screen (origin bottom left)
        int Lines = 0;  // lines the layout made
        bool SplitWords = false;
    };
    // The label's text laid out in its rectangle as the renderer does it.
    static Drawn Layout(const SceneObject* o) {
        const auto* label = o->GetComponent<Label>();
        const Rect r = o->ScreenRect();
        std::vector<TextRun> runs = ParseRichText(label->Text);
        if (label->Bold)
            for (TextRun& run : runs) run.Style.Bold = true;
        TextBox box;
        box.Width = r.w;
        box.Height = r.h;
        box.Wrap = label->WordWrap;
        box.AlignH = label->AlignH == HAlign::Left    ? TextAlignH::Left
                     : label->AlignH == HAlign::Right ? TextAlignH::Right
                                                      : TextAlignH::Center;
        box.AlignV = label->AlignV == VAlign::Top      ? TextAlignV::Top
                     : label->AlignV == VAlign::Bottom ? TextAlignV::Bottom
                                                       : TextAlignV::Middle;
        const float px = label->AutoSize ? FitFontSize(runs, *fonts, box, std::min(label->MinFontSize, label->FontSize),
                                                       label->FontSize)
                                         : label->FontSize;
        const TextLayout layout = LayoutRichText(runs, *fonts, px, box);
        float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
        for (const TextPiece& p : layout.Pieces) {
            left = std::min(left, p.X);
            top = std::min(top, p.Y);
            right = std::max(right, p.X + p.Width);
            bottom = std::max(bottom, p.Y + p.Height);
        }
        const float screenTop = r.y + r.h;
        return {{r.x + left, screenTop - bottom, right - left, bottom - top}, layout.LineCount, layout.SplitWords};
    }

    // `value` shows `text` on as many lines as the text has, inside `card`, at a clear gap
    // from the text of `caption` where the two share a band of the screen.
    static void ExpectFits(const std::string& value, const std::string& caption, const std::string& card,
                           const std::string& text) {
        SCOPED_TRACE(value + " \"" + text + "\"");
        SceneObject* v = Must(value);
        ASSERT_EQ(v->GetComponent<Label>()->Text, text);
        const Drawn shown = Layout(v);
        const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        EXPECT_EQ(shown.Lines, lines) << "a unit or a word went to a line of its own";
        EXPECT_FALSE(shown.SplitWords);
        const Rect c = Must(card)->ScreenRect();
        const Rect& ink = shown.Ink;
        EXPECT_GE(ink.x, c.x);
        EXPECT_LE(ink.x + ink.w, c.x + c.w);
        EXPECT_GE(ink.y, c.y);
        EXPECT_LE(ink.y + ink.h, c.y + c.h);
        const Drawn beside = Layout(Must(caption));
        EXPECT_FALSE(beside.SplitWords) << caption << " broke a word";
        const Rect other = beside.Ink;
        const bool sameBand = ink.y < other.y + other.h && other.y < ink.y + ink.h;
        if (!sameBand) return;
        const float gap = ink.x >= other.x ? ink.x - (other.x + other.w) : other.x - (ink.x + ink.w);
        EXPECT_GE(gap, kit::Dp(8)) << "too close to " << caption;
    }

    static void Records() {
        Preferences::SetInt("InterstetialCountString", 10);
        Preferences::SetFloat("Normal", 1234.568f);
        Preferences::SetFloat("Reverse", 99999.999f);
        Preferences::SetFloat("Roman", 123.456f);
        Preferences::SetFloat("Mirror", 12.5f);
        Preferences::SetInt("Timed", 1234);
        Preferences::SetInt("Infinite", 99999);
    }

    inline static draw::FontLibrary* fonts = nullptr;
};

TEST_F(LongValues, RecordsFitTheirCardsOnTheHighscoresScreen) {
    for (const DeviceProfile& device : Screen::Devices()) {
        SCOPED_TRACE(device.Name);
        Relaunch();
        Screen::SetProfile(device);
        Records();
        FrameLoop::Boot(5);
        Seconds(0.6f);
        const std::pair<const char*, const char*> cards[] = {
            {"Normal", "1234.568 s"}, {"Reverse", "100000.000 s"}, {"Roman", "123.456 s"},
            {"Mirror", "12.500 s"},   {"Timed", "Tile 1234"},      {"Infinite", "Tile 99999"},
        };
        for (auto [game, text] : cards) {
            const std::string g = game;
            ExpectFits(g, g + "Title", g + "Card", text);
            ExpectFits(g, g + "Measure", g + "Card", text);
        }
    }
}

TEST_F(LongValues, TheRecordFitsBesideItsCaptionOnThePlayScreen) {
    for (const DeviceProfile& device : Screen::Devices()) {
        SCOPED_TRACE(device.Name);
        for (auto [game, text] : {std::pair{GameType::Normal, "1234.57s"}, std::pair{GameType::Reverse, "100000.00s"},
                                  std::pair{GameType::Timed, "Tile: 1234"}}) {
            Relaunch();
            Screen::SetProfile(device);
            Records();
            Modes::Mode = game;
            FrameLoop::Boot(3);
            Seconds(0.5f);
            ExpectFits("HighscoreText", "RecordCaption", "RecordCard", text);
        }
    }
}

TEST_F(LongValues, ResultsFitTheirPanels) {
    for (const DeviceProfile& device : Screen::Devices()) {
        SCOPED_TRACE(device.Name);
        Relaunch();
        Screen::SetProfile(device);
        Modes::Mode = GameType::Normal;
        // A game lost on wrong taps after a very long play: the time, the tile and the statistics.
        MyUtility::EndedProperly = false;
        MyUtility::ElapsedTime = 99999.999f;
        MyUtility::TileReached = 1234;
        MyUtility::WrongClicks = 4;
        MyUtility::elapsedTimeList = std::make_shared<std::vector<float>>(std::vector<float>{1234.568f, 99999.999f});
        FrameLoop::Boot(4);
        Seconds(0.6f);
        ExpectFits("LRT", "FastestCardCaption", "FastestCard", "1234.568 s");
        ExpectFits("HRT", "SlowestCardCaption", "SlowestCard", "100000.000 s");
        ExpectFits("TimeScoreValue1>Text", "TimeScoreCaption>Text", "TimeScoreValue1", "100000.000 s");
        ExpectFits("TileScoreValue1>Text", "TileScoreCaption>Text", "TileScoreValue1", "TILE\n1234");
    }
}

} // namespace

} // namespace quorrel
