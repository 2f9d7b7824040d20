// Text measured with the real DejaVu faces: the measurer the layout uses and automatic sizing.
#include "BackendFixture.h"

#include "engine/backends/draw/FontLibrary.h"
#include "engine/backends/draw/LabelTextures.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace quorrel {

using namespace engine;
using engine::draw::FontLibrary;

namespace {

// These tests measure text with real font faces and check that automatic sizing picks the size it
// should. One FontLibrary is loaded before the first test and shared by the suite, so widths and
// sizes it keeps carry over from one test to the next. The fitting tests parse markup into runs,
// let FitFontSize choose a size, then lay the same text out again to confirm the choice. The label
// test at the end follows the same sizing through a scene, a drawn frame and the pixels it leaves.
class TextFitting : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fonts = new FontLibrary();
        std::string error;
        ASSERT_TRUE(fonts->Load(error)) << error;
    }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }
    // Lays the text out afresh at px, independently of the search being judged. The 0.01 allowance
    // keeps float rounding in the summed sizes from counting as an overflow.
    static bool Fits(const std::string& text, const TextBox& box, float px) {
        TextLayout l = LayoutRichText(ParseRichText(text), *fonts, px, box);
        return l.Width <= box.Width + 0.01f && l.Height <= box.Height + 0.01f;
    }
    static FontLibrary* fonts;
};
FontLibrary* TextFitting::fonts = nullptr;

} // namespace

TEST_F(TextFitting, TheMeasurerGrowsWithSizeAndBoldness) {
    const float small = fonts->Width("Tap the numbers", 32, false);
    const float large = fonts->Width("Tap the numbers", 64, false);
    // Twice the size is only about twice the width, since glyph measures are rounded at each size;
    // ratios from 1.85 to 2.15 pass.
    EXPECT_NEAR(large / small, 2.0f, 0.15f);
    EXPECT_GT(fonts->Width("Tap the numbers", 64, true), large);
    EXPECT_GT(fonts->LineHeight(64), 64);
    EXPECT_LT(fonts->Ascent(64), fonts->LineHeight(64));
    EXPECT_EQ(fonts->Width("", 64, false), 0);
}

// Measuring and drawing go through one font set to each size in turn; it must measure and draw
// exactly as a font opened at that size does, sizes taken in any order.
TEST_F(TextFitting, MeasuresAndDrawsAsAFontOpenedAtEachSize) {
    const char* texts[] = {"WRONG TAPS LEFT", "AV To Wa ff fi", "Tap the numbers 1 to 50, fastest!", "\xc3\x85\xc3\x89 \xc3\xb5\xc3\xbc", "0.00"};
    std::vector<int> sizes{1, 7, 12, 16, 23, 40, 57, 92, 150, 300, 999};
    for (int round = 0; round < 2; ++round) {
        for (const int px : sizes)
            for (const bool bold : {false, true})
                for (const char* text : texts) {
                    // A fresh text each time, so no width kept from before answers.
                    const std::string t = std::string(text) + (round ? " " : "") + std::to_string(px);
                    TTF_Font* own = fonts->Font(static_cast<float>(px), bold);
                    int w = 0, h = 0;
                    ASSERT_EQ(TTF_SizeUTF8(own, t.c_str(), &w, &h), 0);
                    // The drawn size, or the pen's travel (advances and kerning) where that is more.
                    int pen = 0;
                    Uint32 previous = 0;
                    for (std::size_t i = 0; i < t.size();) {
                        Uint32 cp = static_cast<unsigned char>(t[i++]);
                        if (cp >= 0xC0) cp = ((cp & 0x1F) << 6) | (static_cast<unsigned char>(t[i++]) & 0x3F);
                        int advance = 0;
                        ASSERT_EQ(TTF_GlyphMetrics32(own, cp, nullptr, nullptr, nullptr, nullptr, &advance), 0);
                        pen += advance + (previous ? TTF_GetFontKerningSizeGlyphs32(own, previous, cp) : 0);
                        previous = cp;
                    }
                    EXPECT_EQ(fonts->Width(t, static_cast<float>(px), bold), static_cast<float>(std::max(w, pen)))
                        << t << " at " << px;
                }
        for (const int px : sizes) {
            TTF_Font* font = fonts->Font(static_cast<float>(px), false);
            EXPECT_EQ(fonts->LineHeight(static_cast<float>(px)), static_cast<float>(TTF_FontLineSkip(font))) << px;
            EXPECT_EQ(fonts->Ascent(static_cast<float>(px)), static_cast<float>(TTF_FontAscent(font))) << px;
        }
        std::reverse(sizes.begin(), sizes.end());
    }
    // And draws exactly as it does.
    for (const int px : {92, 12, 300, 40})
        for (const bool bold : {false, true})
            for (const char* text : texts) {
                SDL_Surface* own = TTF_RenderUTF8_Blended(fonts->Font(static_cast<float>(px), bold), text, {255, 255, 255, 255});
                SDL_Surface* sized = TTF_RenderUTF8_Blended(fonts->SizedFont(static_cast<float>(px), bold), text, {255, 255, 255, 255});
                ASSERT_TRUE(own && sized);
                ASSERT_EQ(own->w, sized->w);
                ASSERT_EQ(own->h, sized->h);
                ASSERT_EQ(own->pitch, sized->pitch);
                EXPECT_EQ(std::memcmp(own->pixels, sized->pixels, static_cast<std::size_t>(own->pitch) * own->h), 0)
                    << text << " at " << px;
                SDL_FreeSurface(own);
                SDL_FreeSurface(sized);
            }
}

// Words and spaces are measured one by one; drawn, each stays in the room the layout gave it and
// a text stays in its box. Drawn as whole phrases, the pen ran on by fractions of a pixel a word
// (9 px over a line of 17 words and spaces at 24 px): the texture cut the line's end off, and the
// plain words before a bold one ran into the space between them.
TEST_F(TextFitting, EachPieceIsDrawnWithinItsRoom) {
    const std::string texts[] = {"Infinite Second, Roman L and Mirror Fifty are played on free tries",
                                 "<b>Roman L</b> counts in numerals, <b>Mirror Fifty</b> shows every number mirrored. "
                                 "<b>Super Minute</b> gives you 60 seconds to get as far as you can, and "
                                 "<b>Infinite Second</b> a countdown for every tap that keeps getting shorter.",
                                 "<u>AV To Wa</u>  ff fi <size=150%>WRONG</size> TAPS"};
    for (const std::string& text : texts)
        for (const float px : {12.0f, 24.0f, 31.0f, 57.0f})
            for (const float width : {300.0f, 576.0f, 1000.0f}) {
                SCOPED_TRACE(text + " at " + std::to_string(px) + " in " + std::to_string(width));
                TextBox box;
                box.Width = width;
                box.Height = 2000;
                box.AlignH = TextAlignH::Center;
                const TextLayout layout = LayoutRichText(ParseRichText(text), *fonts, px, box);
                const draw::TextCoverage drawn = draw::DrawTextCoverage(*fonts, layout, px);
                ASSERT_EQ(drawn.PieceInk.size(), layout.Pieces.size());
                EXPECT_FALSE(drawn.Cut);
                for (std::size_t k = 0; k < layout.Pieces.size(); ++k) {
                    const TextPiece& p = layout.Pieces[k];
                    const auto& ink = drawn.PieceInk[k];
                    if (!ink.Any) continue;
                    EXPECT_GE(ink.Left, p.X - 1) << '"' << p.Text << '"';
                    EXPECT_LE(ink.Right, p.X + p.Width + 1) << '"' << p.Text << '"';
                    EXPECT_GE(ink.Left, -1);
                    EXPECT_LE(ink.Right, width + 1);
                }
            }
}

TEST_F(TextFitting, TheFittedSizeIsTheLargestThatFits) {
    struct Case {
        const char* text;
        TextBox box;
        float min, max;
    };
    const Case cases[] = {
        {"PLAY\n<size=40%>You Have 3 FREE TRIES", {500, 180, true}, 10, 120},
        {"<b>Game Over</b>: a long sentence that has to wrap over several lines to fit", {600, 300, true}, 10, 200},
        {"NOWRAPPINGHERE", {300, 400, false}, 8, 300},
        {"<size=150%><sprite=2></size=150%><b><u><indent=10%>Wrong Clicks: </u></b>You get 3.</indent=10%>",
         {800, 120, true}, 10, 90},
    };
    for (const Case& c : cases) {
        const auto runs = ParseRichText(c.text);
        const float px = FitFontSize(runs, *fonts, c.box, c.min, c.max);
        // Strictly above the minimum, because the minimum is also the answer when nothing fits and
        // would prove nothing here.
        EXPECT_GT(px, c.min) << c.text;
        EXPECT_LE(px, c.max) << c.text;
        EXPECT_TRUE(Fits(c.text, c.box, px)) << c.text << " at " << px;
        // At the maximum there is no larger size to reject. Below it, one pixel more must
        // overflow: a result of 40 means 41 does not fit.
        if (px < c.max) {
            EXPECT_FALSE(Fits(c.text, c.box, px + 1.0f)) << c.text << " at " << px + 1;
        }
        // The same search a size at a time (fitting spread over frames) ends at the same size.
        FontSizeSearch search(runs, c.box, c.min, c.max);
        // Starts at one because the call that finishes the search ends the loop without being
        // counted; finishing on the fifth call gives 1 + 4 = 5.
        int steps = 1;
        while (!search.Step(*fonts)) ++steps;
        EXPECT_EQ(search.Result(), px) << c.text;
        EXPECT_TRUE(search.Done());
        if (px < c.max) {
            EXPECT_GT(steps, 3) << c.text << ": the sizes between tried one a step";
        }
    }
}

TEST_F(TextFitting, AWordIsShrunkRatherThanBrokenBetweenLetters) {
    // Two lines of big letters would fit the height, but only by breaking the word.
    const TextBox box{200, 300, true};
    const auto runs = ParseRichText("<b>BEST</b>");
    const float px = FitFontSize(runs, *fonts, box, 10, 200);
    const TextLayout layout = LayoutRichText(runs, *fonts, px, box);
    EXPECT_EQ(layout.LineCount, 1) << "at " << px;
    EXPECT_FALSE(layout.SplitWords);
    // Two pixels larger, the word no longer fits the width of 200 and is split, which shows that
    // the width set the limit, not the height.
    EXPECT_TRUE(LayoutRichText(runs, *fonts, px + 2, box).SplitWords);
}

TEST_F(TextFitting, WhatFitsNowhereGetsTheMinimum) {
    const TextBox box{100, 20, true};
    // The minimum comes back even though the text overflows at 18, so a result equal to the
    // minimum does not promise a fit.
    EXPECT_EQ(FitFontSize(ParseRichText("far too much text for so small a box"), *fonts, box, 18, 80), 18);
}

using AutoSizedLabel = BackendFixture;

TEST_F(AutoSizedLabel, ShrinksToItsRectangleAndNeverGrowsPastItsMaximum) {
    SceneObject* c = World::Get().CreateRoot("Canvas");
    c->Stretch();
    SceneObject* o = c->AddChild("Label");
    o->Place({0.5f, 0.5f}, {900, 200});
    auto* label = o->AddComponent<Label>();
    label->Text = "<b>HIGH SCORE</b>\nTILE 50";
    label->Tint = Color(1, 1, 1);
    label->AutoSize = true;
    label->FontSize = 300;
    label->MinFontSize = 10;
    DrawFrame();
    auto& labels = presenter->Renderer().Labels();
    const float fitted = labels.Get(*label, 900, 200)->FontPx;
    // Lines are taller than their font size, so two of them at 100 would already need more than
    // the 200 available.
    EXPECT_LT(fitted, 100);
    EXPECT_GT(fitted, 40);
    o->Size = {900, 2000};
    label->FontSize = 120;
    DrawFrame();
    // With 2000 pixels of height the maximum of 120 is the limit, so the earlier, smaller fit must
    // not be reused after the resize.
    EXPECT_EQ(labels.Get(*label, 900, 2000)->FontPx, 120);
    // The text stays inside the rectangle it was fitted to.
    o->Size = {900, 200};
    label->FontSize = 300;
    DrawFrame();
    // Centred on the 1080 by 2340 screen, the rectangle starts at (1080 - 900) / 2 = 90 across and
    // (2340 - 200) / 2 = 1070 down. Nothing may be lit above it, nor from row 1271 to the bottom.
    EXPECT_EQ(CountLit({0, 0, 1080, 1070}, 60), 0);
    EXPECT_EQ(CountLit({0, 1271, 1080, 1069}, 60), 0);
    // Without this count, a label that drew nothing would pass the two checks above.
    EXPECT_GT(CountLit({90, 1070, 900, 200}, 60), 1000);
}

} // namespace quorrel
