// How a tile writes its number: Roman numerals of 0 to 50 and the two-digit form of the others.
#include <gtest/gtest.h>

#include <stdexcept>

#include "play/LastLineView.h"
#include "play/Tile.h"

namespace quorrel {

// Covers both ends of the range, the subtractive pairs (4, 9, 40) and combinations such as 49,
// which is XL followed by IX. Zero has no numeral and gives an empty string.
TEST(Tile, ToRomanFollowsTheNumeralTable) {
    const struct {
        int number;
        const char* numeral;
    } cases[] = {{0, ""},     {1, "I"},     {3, "III"},     {4, "IV"},   {5, "V"},     {8, "VIII"},
                 {9, "IX"},   {10, "X"},    {14, "XIV"},    {19, "XIX"}, {29, "XXIX"}, {38, "XXXVIII"},
                 {39, "XXXIX"}, {40, "XL"}, {44, "XLIV"},   {49, "XLIX"}, {50, "L"}};
    for (const auto& c : cases) EXPECT_EQ(Tile::ToRoman(c.number), c.numeral) << c.number;
}

// Both bounds are inclusive: -1 and 51 are the nearest values refused on either side.
TEST(Tile, ToRomanRefusesNumbersOutsideZeroToFifty) {
    for (int n : {-1, 51, 100, -50}) EXPECT_THROW(Tile::ToRoman(n), std::out_of_range) << n;
}

// Padding only widens: 100 keeps its three digits.
TEST(Tile, NumbersBelowTenGetALeadingZero) {
    EXPECT_EQ(Tile::TwoDigits(1), "01");
    EXPECT_EQ(Tile::TwoDigits(9), "09");
    EXPECT_EQ(Tile::TwoDigits(10), "10");
    EXPECT_EQ(Tile::TwoDigits(51), "51");
    EXPECT_EQ(Tile::TwoDigits(100), "100");
}

// Without a line feed the whole text counts as the last line.
TEST(LastLineView, ShowsTheTextAfterTheLastLineFeed) {
    EXPECT_EQ(LastLineView::LastLine("START\n1\n2\n3"), "3");
    EXPECT_EQ(LastLineView::LastLine("START\n1"), "1");
    EXPECT_EQ(LastLineView::LastLine("START"), "START");
}

} // namespace quorrel
