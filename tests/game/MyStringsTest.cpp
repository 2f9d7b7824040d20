// The instruction texts are shown as they stand, so their shape and their differences from the
// Normal text are checked line by line.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/MyStrings.h"

namespace quorrel {

namespace {

// Splits each instruction text into lines and compares it with the Normal text, so that an
// accidental edit in any of the six is noticed. A table gives the expected length of each text and
// the lines in which it may differ, and the tests go through it. The splitter keeps empty lines,
// and a final line feed would add one more empty line, which keeps the line numbers exact.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find('\n', start);
        // On the last line feed is npos, and npos - start is a huge count that substr cuts down to
        // the rest of the text.
        lines.emplace_back(text.substr(start, feed - start));
        if (feed == std::string_view::npos) return lines;
        start = feed + 1;
    }
}

struct Instructions {
    const char* Name;
    std::string_view Text;
    // Counted in bytes, as size() gives it, so a character outside ASCII would count more than
    // once.
    std::size_t Length;
    // Empty for Normal, which is compared with itself.
    std::set<std::size_t> ChangedLines; // counted from 1
};

const Instructions allTexts[] = {
    {"Normal", MyStrings::NormalModeInstructions, 1068, {}},
    {"Reverse", MyStrings::ReverseModeInstructions, 1066, {2, 5}},
    {"Timed", MyStrings::TimedModeInstructions, 1074, {2, 5}},
    {"Infinite", MyStrings::InfiniteModeInstructions, 1116, {2, 5, 8}},
    {"Roman", MyStrings::RomanModeInstructions, 1075, {2, 5}},
    {"Mirror", MyStrings::MirrorModeInstructions, 1081, {2}},
};

} // namespace

TEST(MyStrings, EachInstructionTextHasItsLengthAndThirteenLines) {
    for (const auto& text : allTexts) {
        // An intended change of wording has to be entered in the table as well, even if it alters
        // the length by one character.
        EXPECT_EQ(text.Text.size(), text.Length) << text.Name;
        EXPECT_EQ(SplitLines(text.Text).size(), 13u) << text.Name;
        EXPECT_NE(text.Text.back(), '\n') << text.Name;
    }
}

TEST(MyStrings, TextsDifferFromNormalOnlyInTheirOwnLines) {
    const auto normal = SplitLines(MyStrings::NormalModeInstructions);
    for (const auto& text : allTexts) {
        const auto lines = SplitLines(text.Text);
        // Both lists are indexed with the same i below, so unequal counts must end the test here.
        ASSERT_EQ(lines.size(), normal.size()) << text.Name;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Works both ways: a listed line must really differ, and an unlisted one must be
            // equal. The + 1 turns the index into the line number used in the table.
            if (text.ChangedLines.count(i + 1)) EXPECT_NE(lines[i], normal[i]) << text.Name << " line " << i + 1;
            else EXPECT_EQ(lines[i], normal[i]) << text.Name << " line " << i + 1;
        }
    }
}

TEST(MyStrings, NormalLayoutHeadingsToolIconsAndTimedObjective) {
    const auto normal = SplitLines(MyStrings::NormalModeInstructions);
    EXPECT_EQ(normal[0], "<b><u>Objective</u></b>");
    EXPECT_EQ(normal[2], "");
    EXPECT_EQ(normal[3], "<b><u>Game Over</u></b>");
    EXPECT_EQ(normal[5], "");
    EXPECT_EQ(normal[6], "<b><u>Tools</u></b>");
    // Lines 8 to 13 show the tools with the icons of the play screen, in this order.
    const char* icons[] = {"<sprite=2>", "<sprite=0>", "<sprite=1>", "<sprite=3>", "<sprite=4>", "<sprite=5>"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(normal[7 + i].rfind("<size=150%>" + std::string(icons[i]) + "</size=150%><b><u><indent=10%>", 0), 0u)
            << "line " << 8 + i;
        EXPECT_TRUE(normal[7 + i].ends_with("</indent=10%>")) << "line " << 8 + i;
    }

    // Every objective ends with a full stop except Timed's.
    for (const auto& text : allTexts) {
        const std::string objective = SplitLines(text.Text)[1];
        // Both sides are true or false, so this demands a full stop for five texts and forbids it
        // for Timed. The string_view compares the letters of the name rather than two pointers.
        EXPECT_EQ(objective.back() == '.', std::string_view(text.Name) != "Timed") << text.Name << ": " << objective;
    }
    EXPECT_TRUE(SplitLines(MyStrings::TimedModeInstructions)[1].ends_with("within 60 seconds"));
}

} // namespace quorrel
