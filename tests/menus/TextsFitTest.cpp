// Texts that fit, on every screen and in every state a player meets, on every phone shape, laid
// out and drawn with the real fonts as the renderer does it: no text's drawn ink leaves its box,
// nothing drawn is cut off by its texture, no piece's ink runs past the room the layout gave it
// (into the space before the next word), no word is broken between characters, and the labels of
// one row (captions and button texts side by side, made alike) are drawn at one size.
#include "menus/MenuFixture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/backends/draw/FontLibrary.h"
#include "engine/backends/draw/LabelTextures.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SharedFontSize.h"
#include "history/GameHistory.h"
#include "history/HistoryFixture.h"
#include "play/GameManager.h"

namespace quorrel {

using namespace engine;

namespace {

class TextsFit : public MenuFixture {
protected:
    static void SetUpTestSuite() {
        fonts = new draw::FontLibrary();
        std::string error;
        ASSERT_TRUE(fonts->Load(error)) << error;
    }
    // The rows that share a size measure with the fonts, as they do under a renderer.
    void SetUp() override {
        MenuFixture::SetUp();
        TextMetrics::Set(fonts);
    }
    void TearDown() override {
        TextMetrics::Set(nullptr);
        MenuFixture::TearDown();
    }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }

    struct Drawn {
        Rect Ink;       // in the label's own box, origin top left
        float Px = 0;   // the size it is drawn at
        bool SplitWords = false;
        bool Cut = false;                  // the texture cuts off some of its ink
        std::vector<std::string> Overruns; // pieces whose ink leaves their laid-out room
    };
    // The label's text laid out in its box as the renderer does it.
    static Drawn Layout(const SceneObject* o, const Label& label) {
        const Rect r = o->LocalRect();
        std::vector<TextRun> runs = ParseRichText(label.Text);
        if (label.Bold)
            for (TextRun& run : runs) run.Style.Bold = true;
        TextBox box;
        box.Width = r.w;
        box.Height = r.h;
        box.Wrap = label.WordWrap;
        box.AlignH = label.AlignH == HAlign::Left    ? TextAlignH::Left
                     : label.AlignH == HAlign::Right ? TextAlignH::Right
                                                     : TextAlignH::Center;
        box.AlignV = label.AlignV == VAlign::Top      ? TextAlignV::Top
                     : label.AlignV == VAlign::Bottom ? TextAlignV::Bottom
                                                      : TextAlignV::Middle;
        const float px = label.AutoSize ? FitFontSize(runs, *fonts, box, std::min(label.MinFontSize, label.FontSize),
                                                      label.FontSize)
                                        : label.FontSize;
        const TextLayout layout = LayoutRichText(runs, *fonts, px, box);
        const draw::TextCoverage drawn = draw::DrawTextCoverage(*fonts, layout, px);
        Drawn d;
        d.Px = px;
        d.SplitWords = layout.SplitWords;
        d.Cut = drawn.Cut;
        float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
        for (std::size_t k = 0; k < drawn.PieceInk.size(); ++k) {
            const auto& ink = drawn.PieceInk[k];
            const TextPiece& p = layout.Pieces[k];
            // Glyphs' own overhang (a letter's ink a pixel past its advance) aside.
            if (ink.Any && (ink.Left < p.X - InkSlack || ink.Right > p.X + p.Width + InkSlack))
                d.Overruns.push_back("\"" + p.Text + "\" drawn " + std::to_string(ink.Left - p.X) + " to " +
                                     std::to_string(ink.Right - p.X) + " px of its " + std::to_string(p.Width));
            if (!ink.Any) continue;
            left = std::min(left, ink.Left);
            top = std::min(top, ink.Top);
            right = std::max(right, ink.Right);
            bottom = std::max(bottom, ink.Bottom);
        }
        if (left <= right) d.Ink = {left, top, right - left, bottom - top};
        return d;
    }
    static constexpr float InkSlack = 1.0f;

    // A caption or a button's text: one line, in capitals.
    static bool RowLabel(const std::string& text) {
        if (text.empty() || text.find('\n') != std::string::npos || text.find('<') != std::string::npos) return false;
        bool letter = false;
        for (char c : text) {
            if (c >= 'a' && c <= 'z') return false;
            letter = letter || (c >= 'A' && c <= 'Z');
        }
        return letter;
    }

    // Checks every label on screen now (the ad service's objects aside).
    static void CheckTexts(const std::string& where, int atLeast) {
        SCOPED_TRACE(where);
        struct Seen {
            const SceneObject* Object;
            float Px;
        };
        std::map<std::string, std::vector<Seen>> rows; // labels made alike, side by side
        int texts = 0;
        World::Get().Walk([&](SceneObject* o) {
            if (!o->ActiveInHierarchy() || o->Path().rfind("Ad", 0) == 0) return;
            const auto* label = o->GetComponent<Label>();
            const Rect screen = o->ScreenRect();
            if (!label || label->Text.empty() || label->Tint.a <= 0 || screen.w <= 1 || screen.h <= 1) return;
            const Drawn d = Layout(o, *label);
            const Rect box = o->LocalRect();
            ++texts;
            const std::string what = o->Path() + " \"" + label->Text + "\"";
            EXPECT_FALSE(d.SplitWords) << what << ": a word broken between characters";
            EXPECT_FALSE(d.Cut) << what << ": the drawing cuts off some of its letters";
            for (const std::string& overrun : d.Overruns) ADD_FAILURE() << what << ": " << overrun;
            EXPECT_GE(d.Ink.x, -InkSlack) << what << ": past the left of its box";
            EXPECT_LE(d.Ink.x + d.Ink.w, box.w + InkSlack) << what << ": past the right of its box";
            EXPECT_GE(d.Ink.y, -InkSlack) << what << ": above its box";
            EXPECT_LE(d.Ink.y + d.Ink.h, box.h + InkSlack) << what << ": below its box";
            if (!RowLabel(label->Text)) return;
            char key[160];
            std::snprintf(key, sizeof key, "%.0f|%.0f|%.1f|%.1f|%d", std::round(screen.y + screen.h / 2), std::round(screen.h),
                          label->FontSize, label->MinFontSize, label->Bold ? 1 : 0);
            rows[key].push_back({o, d.Px});
        });
        EXPECT_GE(texts, atLeast) << "texts checked";
        for (const auto& [key, row] : rows) {
            if (row.size() < 2) continue;
            for (const Seen& s : row)
                EXPECT_NEAR(s.Px, row.front().Px, 0.5f)
                    << s.Object->Path() << " beside " << row.front().Object->Path() << ": one row, two sizes";
        }
    }

    static draw::FontLibrary* fonts;
};
draw::FontLibrary* TextsFit::fonts = nullptr;

TEST_F(TextsFit, TheMenusOnEveryPhone) {
    for (const DeviceProfile& device : Screen::Devices()) {
        SCOPED_TRACE(device.Name);
        Relaunch();
        Screen::SetProfile(device);
        FrameLoop::Boot(0);
        Seconds(0.8f);
        CheckTexts("main menu", 5);
        Tap("SettingsButton");
        Seconds(1.7f);
        CheckTexts("settings", 5);
        Tap("settingsPanel>BackButton");
        Seconds(1.8f);
        Tap("ExtrasButton");
        Seconds(1.7f);
        CheckTexts("extras", 5);
        for (std::string card : {"About", "Credits"}) {
            Tap(card + "Button");
            Seconds(1.9f);
            CheckTexts(card, 2);
            Tap(card + "Close");
            Seconds(1.7f);
        }
        FrameLoop::Boot(1);
        Seconds(1.1f);
        CheckTexts("game selection", 12);
        for (GameType game : {GameType::Normal, GameType::Mirror, GameType::Infinite}) {
            Modes::Mode = game;
            MyUtility::MirrorFreeGames = MyUtility::InfiniteFreeGames = 0;
            Preferences::SetInt("First" + GameTypeName(game), 0);
            FrameLoop::Boot(2);
            Seconds(0.6f);
            CheckTexts("mode menu of " + GameTypeName(game), 3);
        }
        Tap("InstructionsButton");
        Seconds(1.9f);
        CheckTexts("instructions", 2);
    }
}

TEST_F(TextsFit, PlayResultsHighscoresAndProgressOnEveryPhone) {
    for (const DeviceProfile& device : Screen::Devices()) {
        SCOPED_TRACE(device.Name);
        Relaunch();
        Screen::SetProfile(device);
        GameHistory::Open((folder.Path() / "history").string(), GameHistory::Writer::Thread);
        Preferences::SetInt("InterstetialCountString", 50);
        Preferences::SetFloat("Normal", 12.5f);
        Preferences::SetInt("Timed", 37);

        Modes::Mode = GameType::Normal;
        FrameLoop::Boot(3);
        Seconds(5);
        CheckTexts("playing", 4);
        Tap("PauseButtonObject");
        Seconds(1);
        CheckTexts("paused", 4);

        // The result screen in each of its looks.
        struct Ending {
            const char* name;
            GameType game;
            bool properly, record;
            std::int32_t tile, wrong;
            float seconds;
        };
        for (const Ending& e : {Ending{"Normal lost on wrong taps", GameType::Normal, false, false, 17, 4, 21.25f},
                                Ending{"Normal, a new record", GameType::Normal, true, true, 50, 2, 10.5f},
                                Ending{"Normal, no record", GameType::Normal, true, false, 50, 1, 30.5f},
                                Ending{"Timed, no record", GameType::Timed, true, false, 12, 2, 60},
                                Ending{"Timed lost on wrong taps", GameType::Timed, false, false, 9, 4, 31.5f},
                                Ending{"Infinite, a new record", GameType::Infinite, true, true, 40, 1, 75.5f}}) {
            Modes::Mode = e.game;
            MyUtility::LoadScores();
            MyUtility::EndedProperly = e.properly;
            MyUtility::NewHighscore = e.record;
            MyUtility::TileReached = e.tile;
            MyUtility::WrongClicks = e.wrong;
            MyUtility::ElapsedTime = e.seconds;
            MyUtility::elapsedTimeList = std::make_shared<std::vector<float>>(std::vector<float>{0.5f, 1.25f, 0.75f});
            FrameLoop::Boot(4);
            Seconds(2);
            CheckTexts(std::string("result: ") + e.name, 8);
        }

        FrameLoop::Boot(5);
        Seconds(1.5f);
        CheckTexts("highscores", 10);

        for (double s : {30.0, 34.0, 36.0}) GameHistory::Record(HistoryFixture::Game(GameType::Timed, s));
        Modes::Mode = GameType::Timed;
        FrameLoop::Boot(6);
        Seconds(1);
        CheckTexts("progress", 8);
        Tap("ClearButton");
        Seconds(0.5f);
        CheckTexts("progress, the question", 8);
        GameHistory::Close();
    }
}

} // namespace

} // namespace quorrel
