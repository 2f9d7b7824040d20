// Rich text: tag parsing, the plain text players read, wrapping, alignment and automatic size,
// measured with a fixed-width fake font so every position can be worked out by hand.
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quorrel {

using namespace engine;

namespace {

// Every character is half the size wide (bold: 0.6), a line is exactly the size high.
class FixedMeasurer : public TextMeasurer {
public:
    // Counts characters rather than bytes, so "é", two bytes long, is as wide as "e". At size 10 a
    // plain character takes 5 and a bold one 6, the numbers behind the positions expected below.
    float Width(std::string_view utf8, float px, bool bold) const override {
        float chars = 0;
        for (const char c : utf8) {
            // A UTF-8 continuation byte has the form 10xxxxxx and is skipped: of "é" (C3 A9) the
            // C3 is counted and the A9 is not.
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
        }
        return chars * px * (bold ? 0.6f : 0.5f);
    }
    float LineHeight(float px) const override { return px; }
};

// The letters come out in a fixed order whatever the nesting of the tags, so <u><b> and <b><u>
// describe alike. A default style gives an empty string, which is why plain text shows as "[:x]".
std::string Flags(const TextStyle& s) {
    std::string f;
    if (s.Bold) f += "b";
    if (s.Underline) f += "u";
    if (s.Lowercase) f += "l";
    // The added half rounds to the nearest percent; a bare cast would turn a scale a hair under
    // 0.40 into 39.
    if (s.SizeScale != 1.0f) f += "s" + std::to_string(static_cast<int>(s.SizeScale * 100 + 0.5f));
    if (s.SizePx > 0) f += "p" + std::to_string(static_cast<int>(s.SizePx));
    if (s.IndentPercent > 0) f += "i" + std::to_string(static_cast<int>(s.IndentPercent));
    return f;
}

// [flags:text] for text, {index flags} for a sprite, | for a line feed.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        // Runs are not merged here, so the expected strings also fix where the parser splits:
        // "[b:xy]" demands one run, and "[b:x][b:y]" would fail.
        if (run.Kind == RunKind::Text) out += "[" + Flags(run.Style) + ":" + run.Text + "]";
        if (run.Kind == RunKind::Sprite) out += "{" + std::to_string(run.Sprite) + Flags(run.Style) + "}";
        if (run.Kind == RunKind::LineBreak) out += "|";
    }
    return out;
}

// Walks from lead byte to lead byte and checks that the announced number of continuation bytes
// follows. An empty string is valid.
bool IsValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: C3 starts 2 bytes, E2 starts 3. A stray
        // continuation byte or FF gives 0 and is refused.
        std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // The length check must come before the inner loop, which reads up to s[i + n - 1]. E2 82
        // at the end of a string needs three bytes, has two and stops here.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

// Joins the pieces of a line in layout order. The result is sized by LineCount, so a line without
// pieces stays as an empty string, and p.Line must lie below LineCount because the index is not
// checked.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> lines(static_cast<std::size_t>(layout.LineCount));
    for (const TextPiece& p : layout.Pieces) lines[static_cast<std::size_t>(p.Line)] += p.Text;
    return lines;
}

// Alignment keeps the defaults of TextBox; a test that depends on it sets it on the returned box.
// The tall default height leaves width as the limit that matters.
TextBox Box(float width, float height = 1000, bool wrap = true) {
    TextBox box;
    box.Width = width;
    box.Height = height;
    box.Wrap = wrap;
    return box;
}

// Shared by all tests here, which is harmless because the measurer holds no state.
const FixedMeasurer font;

}  // namespace

TEST(RichText, ParsesTagsAndKeepsBadOnesAsText) {
    struct Case {
        const char* Source;
        const char* Expected;
    };
    // An inner size replaces the outer one instead of multiplying it: 200 % inside 50 % gives
    // s200, and closing it returns to s50. A closing tag with nothing open vanishes, while unknown
    // tags and values out of range stay as text. Each bad byte becomes one U+FFFD (EF BF BD). The
    // literal around \xFF is split because the "b" after it would be read as another hex digit.
    const Case cases[] = {
        {"<b><u>Objective</u></b>", "[bu:Objective]"},
        {"PLAY\n<size=40%>You Have 3", "[:PLAY]|[s40:You Have 3]"},
        {"UPTO 30 <lowercase>S ÉX</lowercase>Y", "[:UPTO 30 ][l:s éx][:Y]"},
        // Closed out of order and with values repeated in the closing tags.
        {"<size=150%><sprite=2></size=150%><b><u><indent=10%>Lens: </u></b>Use</indent=10%>.",
         "{2s150}[bui10:Lens: ][i10:Use][:.]"},
        {"<size=50%>a<size=200%>b</size>c</size>d", "[s50:a][s200:b][s50:c][:d]"},
        {"<b><b>x</b>y</b>z", "[b:xy][:z]"},
        {"<B>x</B><size=24>y", "[b:x][p24:y]"},
        {"</b></size></indent>x", "[:x]"},
        {"<i>x</i> a < b > c", "[:<i>x</i> a < b > c]"},
        {"<size=-50%>a<size=0>b<size=99999999999%>c<size=nan%>d<size=40%%>e",
         "[:<size=-50%>a<size=0>b<size=99999999999%>c<size=nan%>d<size=40%%>e]"},
        {"<sprite=-1><sprite=1e3><sprite=99999999999><sprite></sprite=1>",
         "[:<sprite=-1><sprite=1e3><sprite=99999999999><sprite></sprite=1>]"},
        {"<indent=150%>a<indent=5>b<b=1>c", "[:<indent=150%>a<indent=5>b<b=1>c]"},
        {"<b", "[:<b]"},
        {"a<b\n>c", "[:a<b]|[:>c]"},
        {"x<<b>y", "[:x<][b:y]"},
        {"a\xFF" "b\xE2\x82", "[:a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD]"},
        {"\n\n", "||"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(ParseRichText(c.Source)), c.Expected) << "source: " << c.Source;
    }
}

TEST(RichText, SurvivesHostileInput) {
    std::string deep;
    // Leaves 60000 tags open at once. The result must still be 50 % and 1 %, so neither sizes nor
    // indents add up with depth.
    for (int i = 0; i < 20000; ++i) deep += "<b><size=50%><indent=1%>";
    deep += "x";
    EXPECT_EQ(Describe(ParseRichText(deep)), "[bs50i1:x]");

    // A number of 200 digits is no usable size, so the whole tag has to come back as text,
    // unchanged.
    const std::string longTag = "<size=" + std::string(200, '1') + "%>x";
    EXPECT_EQ(StripTags(longTag), longTag);

    // No bracket is ever closed. A parser that searched to the end of the text from each one would
    // take about 100000 * 100000 / 2 = 5 billion steps.
    const std::string brackets(100000, '<');
    EXPECT_EQ(StripTags(brackets), brackets);
}

TEST(RichText, StripTagsGivesWhatThePlayerReads) {
    struct Case {
        const char* Source;
        const char* Expected;
    };
    // Sprites leave no character behind, line feeds stay, lowercase is already applied to the
    // text, and an unknown tag such as <x> is something the player reads.
    const Case cases[] = {
        {"<size=150%><sprite=2></size=150%><b><u><indent=10%>Wrong Clicks: </u></b>You get 3 wrong "
         "clicks, 4th wrong click ends the game.</indent=10%>",
         "Wrong Clicks: You get 3 wrong clicks, 4th wrong click ends the game."},
        {"LOADING YOUR AD\n<size=40%>THIS MAY TAKE UPTO 30 <lowercase>s",
         "LOADING YOUR AD\nTHIS MAY TAKE UPTO 30 s"},
        {"<u>0.00</u>\n10.00", "0.00\n10.00"},
        {"<lowercase>ABC</lowercase>D <x>", "abcD <x>"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripTags(c.Source), c.Expected);
}

TEST(RichText, WrapsAtSpacesAndAlignsEachLine) {
    // 5 px per character: "aaa bbb" is 35 wide, "ccc" 15, in a box 40 wide.
    const auto runs = ParseRichText("aaa bbb ccc");
    // The free space of a line decides its X: centred, (40 - 35) / 2 = 2.5 and (40 - 15) / 2 =
    // 12.5; at the right, 40 - 35 = 5 and 40 - 15 = 25.
    struct Case {
        TextAlignH Align;
        float FirstX;
        float SecondX;
    };
    for (const Case& c : {Case{TextAlignH::Left, 0, 0}, Case{TextAlignH::Center, 2.5f, 12.5f},
                         Case{TextAlignH::Right, 5, 25}}) {
        TextBox box = Box(40);
        box.AlignH = c.Align;
        const TextLayout layout = LayoutRichText(runs, font, 10, box);
        // Asserted rather than expected, because the lines below index both pieces.
        ASSERT_EQ(layout.Pieces.size(), 2u);
        EXPECT_EQ(layout.Pieces[0].Text, "aaa bbb");
        EXPECT_EQ(layout.Pieces[1].Text, "ccc");
        EXPECT_FLOAT_EQ(layout.Pieces[0].X, c.FirstX);
        EXPECT_FLOAT_EQ(layout.Pieces[1].X, c.SecondX);
        EXPECT_FLOAT_EQ(layout.Pieces[1].Y, 10);
        // The layout reports its widest line, not the width of the box.
        EXPECT_FLOAT_EQ(layout.Width, 35);
        EXPECT_FLOAT_EQ(layout.Height, 20);
    }

    // The space where the line was wrapped counts for neither line.
    TextBox right = Box(20);
    right.AlignH = TextAlignH::Right;
    const TextLayout layout = LayoutRichText(ParseRichText("aaa bbb"), font, 10, right);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"aaa", "bbb"}));
    // "aaa" is 15 wide, so it starts at 20 - 15 = 5. With the space counted the line would be 20
    // wide and start at 0.
    EXPECT_FLOAT_EQ(layout.Pieces[0].X, 5);

    // Without wrapping the 11 characters make one line of 55, and the width is reported in full
    // although the box is 40 wide.
    const TextLayout unwrapped = LayoutRichText(runs, font, 10, Box(40, 1000, false));
    EXPECT_EQ(unwrapped.LineCount, 1);
    EXPECT_FLOAT_EQ(unwrapped.Width, 55);
}

TEST(RichText, BreaksLongWordsBetweenCharacters) {
    // 22 / 5 allows four whole characters per line, which leaves "ij" for the last.
    EXPECT_EQ(LineTexts(LayoutRichText(ParseRichText("abcdefghij"), font, 10, Box(22))),
              (std::vector<std::string>{"abcd", "efgh", "ij"}));
    // Two-byte characters are never cut in half.
    EXPECT_EQ(LineTexts(LayoutRichText(ParseRichText("x ééééé"), font, 10, Box(12))),
              (std::vector<std::string>{"x", "éé", "éé", "é"}));
    // Even a box too narrow for one character takes one per line.
    EXPECT_EQ(LineTexts(LayoutRichText(ParseRichText("aé"), font, 10, Box(1))),
              (std::vector<std::string>{"a", "é"}));
}

TEST(RichText, LinesOfMixedSizesShareABaseline) {
    // Line feed, then 40 %: lines 10 and 4 high.
    const TextLayout play = LayoutRichText(ParseRichText("PLAY\n<size=40%>You"), font, 10, Box(100));
    // The size tag follows the line feed, so it must not shrink the first line: 10 + 4 = 14 in
    // height, with the second line starting at Y 10.
    ASSERT_EQ(play.LineCount, 2);
    EXPECT_FLOAT_EQ(play.Height, 14);
    EXPECT_FLOAT_EQ(play.Pieces[1].Px, 4);
    EXPECT_FLOAT_EQ(play.Pieces[1].Y, 10);

    const TextLayout mixed = LayoutRichText(ParseRichText("a<size=200%>b"), font, 10, Box(100));
    ASSERT_EQ(mixed.Pieces.size(), 2u);
    // The larger piece sets the baseline for both, at 0.8 of its size: 20 * 0.8 = 16. The smaller
    // one reaches 8 above its baseline and so starts at Y 16 - 8 = 8.
    EXPECT_FLOAT_EQ(mixed.Pieces[0].Baseline, 16);
    EXPECT_FLOAT_EQ(mixed.Pieces[1].Baseline, 16);
    EXPECT_FLOAT_EQ(mixed.Pieces[0].Y, 8);
    EXPECT_FLOAT_EQ(mixed.Pieces[1].X, 5);

    // Empty lines keep their height, a trailing line feed starts one more line.
    EXPECT_FLOAT_EQ(LayoutRichText(ParseRichText("a\n\nb\n"), font, 10, Box(100)).Height, 40);
}

TEST(RichText, IndentHoldsWrappedLinesAfterASprite) {
    // Sprite square 15 wide (150 %), then text indented by 50 % of 40 = 20.
    const auto runs = ParseRichText("<size=150%><sprite=3></size><indent=50%>aaa bbb</indent>\nc");
    // "aaa" runs from 20 to 35. With " bbb" the line would end at 55, past 40, so "bbb" wraps and
    // starts at the indent again rather than at 0.
    const TextLayout layout = LayoutRichText(runs, font, 10, Box(40));
    ASSERT_EQ(layout.Pieces.size(), 4u);
    EXPECT_EQ(layout.Pieces[0].Sprite, 3);
    EXPECT_FLOAT_EQ(layout.Pieces[0].Width, 15);
    EXPECT_FLOAT_EQ(layout.Pieces[0].Height, 15);
    EXPECT_EQ(layout.Pieces[1].Text, "aaa");
    // The text starts at the indent, not at 15 where the sprite ends.
    EXPECT_FLOAT_EQ(layout.Pieces[1].X, 20);
    EXPECT_EQ(layout.Pieces[2].Text, "bbb");
    EXPECT_FLOAT_EQ(layout.Pieces[2].X, 20);
    EXPECT_EQ(layout.Pieces[2].Line, 1);
    EXPECT_EQ(layout.Pieces[3].Text, "c");
    // The indent was closed before the line feed, so the new line is back at the left edge.
    EXPECT_FLOAT_EQ(layout.Pieces[3].X, 0);
}

TEST(RichText, StylesReachThePiecesAndVerticalAlignmentMovesThem) {
    const TextLayout styled = LayoutRichText(ParseRichText("<u>ab cd</u> <b>ef</b>"), font, 10, Box(100));
    // The space between the tags has a style of its own and forms the middle piece: 25 + 5 + 12 =
    // 42 in all.
    ASSERT_EQ(styled.Pieces.size(), 3u);
    EXPECT_EQ(styled.Pieces[0].Text, "ab cd");
    EXPECT_TRUE(styled.Pieces[0].Underline);
    EXPECT_TRUE(styled.Pieces[2].Bold);
    EXPECT_FLOAT_EQ(styled.Pieces[2].Width, 12);
    EXPECT_FLOAT_EQ(styled.Width, 42);

    // Two lines of 10 in a box 40 high leave 20 free: none of it goes above the text at the top,
    // half in the middle, all at the bottom.
    for (const auto& [align, y] : {std::pair{TextAlignV::Top, 0.0f}, std::pair{TextAlignV::Middle, 10.0f},
                                  std::pair{TextAlignV::Bottom, 20.0f}}) {
        TextBox box = Box(100, 40);
        box.AlignV = align;
        const TextLayout layout = LayoutRichText(ParseRichText("a\nb"), font, 10, box);
        EXPECT_FLOAT_EQ(layout.Pieces[0].Y, y);
        EXPECT_FLOAT_EQ(layout.Pieces[1].Y, y + 10);
    }
}

TEST(RichText, FitFontSizeTakesTheLargestSizeThatFits) {
    // Lays the text out afresh at the given size, so the answer of FitFontSize is judged by the
    // layout itself. The 0.01 absorbs float rounding.
    const auto fits = [](const std::vector<TextRun>& runs, const TextBox& box, float px) {
        const TextLayout layout = LayoutRichText(runs, font, px, box);
        return layout.Width <= box.Width + 0.01f && layout.Height <= box.Height + 0.01f;
    };
    // At 40 the text is 40 by 40 and would have room to grow, so the upper limit decides.
    EXPECT_FLOAT_EQ(FitFontSize(ParseRichText("Hi"), font, Box(100, 100), 10, 40), 40);

    const auto longText = ParseRichText("Tap numbers in increasing order from 1 to 50 as fast as possible.");
    const TextBox box = Box(200, 60);
    const float px = FitFontSize(longText, font, box, 8, 56);
    EXPECT_GT(px, 8);
    EXPECT_LT(px, 56);
    EXPECT_TRUE(fits(longText, box, px));
    // Half a pixel more must overflow, which bounds how far below the true limit the search may
    // stop.
    EXPECT_FALSE(fits(longText, box, px + 0.5f));

    // When not even the smallest size fits, the minimum is returned. Unwrapped, the 65 characters
    // at size 8 are 260 wide and exceed 200, so the next case ends at 8 as well.
    EXPECT_FLOAT_EQ(FitFontSize(longText, font, Box(200, 1), 8, 56), 8);
    EXPECT_FLOAT_EQ(FitFontSize(longText, font, Box(200, 1000, false), 8, 56), 8);
}

TEST(RichText, LayoutNeitherLosesNorInventsCharacters) {
    // Random mixes of tags, broken tags, spaces, line feeds and bad bytes: every character the
    // player should read is laid out exactly once, and wrapped pieces stay inside the box.
    const char* atoms[] = {"<b>", "</b>", "<u>", "<size=", "150%", "%", ">", "<", "\n", " ", "  ",
                           "abc", "W", "\xC3\xA9", "\xFF", "\xE2\x82", "<sprite=3>", "<indent=50%>",
                           "</indent>", "<size=40>", "</size>", "<lowercase>", "-7", "xxxxxxxxxxxxxxxx"};
    // A fixed seed gives the same 500 sources on each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    // Unsigned arithmetic wraps by definition. The shift drops the low bits, which repeat quickly
    // in such a generator: the lowest one simply alternates.
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int round = 0; round < 500; ++round) {
        std::string source;
        // 0 to 39 atoms, so an empty source can occur too.
        const int count = static_cast<int>(next() % 40);
        for (int i = 0; i < count; ++i) source += atoms[next() % std::size(atoms)];
        const auto runs = ParseRichText(source);
        // Seven plain characters (35) fit in 37, so the long run of x has to be cut between
        // characters.
        const TextLayout layout = LayoutRichText(runs, font, 10, Box(37));

        std::string laidOut;
        for (const TextPiece& p : layout.Pieces) {
            for (const char c : p.Text) {
                // Spaces are left out on both sides of the comparison, since wrapping may drop
                // them. Removing single ASCII bytes cannot damage a multi-byte character.
                if (c != ' ') laidOut += c;
            }
            // At size 1 a plain character is 0.5 wide, so this asks for at most one character.
            // Such a piece may stick out: at <size=40> it is 20 wide, and after an indent of 18.5
            // it ends at 38.5.
            const bool oneChar = font.Width(p.Text, 1, false) <= 0.5f || p.Sprite >= 0;
            EXPECT_TRUE(p.X + p.Width <= 37.01f || oneChar) << source;
        }
        std::string expected;
        for (const char c : StripTags(source)) {
            if (c != ' ' && c != '\n') expected += c;
        }
        EXPECT_TRUE(IsValidUtf8(expected)) << source;
        // Comparing whole strings catches lost, doubled and reordered characters alike.
        EXPECT_EQ(laidOut, expected) << source;
    }
}

} // namespace quorrel
