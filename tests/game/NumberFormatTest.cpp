// Times on screen: rounding to the nearest as the value reads, a sign only on a non-zero result,
// and the separator of the current locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "game/NumberFormat.h"

namespace quorrel {

// Compares the text NumberFormat gives for times and whole numbers with literal strings. Fixed is
// handed its separator, so its cases need no locale set, while TwoDecimals and ThreeDecimals take
// theirs from LC_NUMERIC. That setting belongs to the whole process, so the one test that changes
// it puts it back at its end.
TEST(NumberFormat, FloatTimesRoundToTheNearestAsTheyRead) {
    const struct {
        float Value;
        int Decimals;
        const char* Expected;
    } cases[] = {
        {12.5f, 2, "12.50"},
        {12.3456f, 2, "12.35"},
        {0.0f, 2, "0.00"},
        {0.25f, 2, "0.25"},
        {0.005f, 2, "0.01"},     // 0.00499999988... in binary; shown as the 0.005 it stands for
        {2.675f, 2, "2.68"},
        {9.995f, 2, "10.00"},    // the carry reaches the integer part
        {99.9996f, 3, "100.000"},
        {12.499999f, 2, "12.50"},
        {12.499999f, 0, "12"},
        {0.5f, 0, "1"},
        {1.5f, 3, "1.500"},
        {61.23456f, 3, "61.235"},
        {0.0004f, 3, "0.000"},
        {0.0005f, 3, "0.001"},
        {1e-20f, 2, "0.00"},
        {123456.78f, 2, "123456.78"},
        {-1.005f, 2, "-1.01"},
        {-0.0f, 2, "0.00"},
        {-0.004f, 2, "0.00"},    // rounds to zero: no "-0.00" on a clock
        {-0.004f, 3, "-0.004"},
        {std::numeric_limits<float>::max(), 2, "340282350000000000000000000000000000000.00"},
    };
    // Rounding starts from the digits the float prints as, and is done once: 2.675f is stored as
    // about 2.67499995 but gives 2.68, and 12.499999f gives 12 at no decimals, not 13 by way of
    // 12.50.
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::Fixed(c.Value, c.Decimals, "."), c.Expected)
            << c.Value << " with " << c.Decimals << " decimals";
}

TEST(NumberFormat, DoublesUseTheirOwnShortestDigits) {
    EXPECT_EQ(NumberFormat::Fixed(0.005, 2, "."), "0.01");
    // As a float this value would read 1.005 and round up to 1.01; the double keeps its own
    // digits, which lie below the half.
    EXPECT_EQ(NumberFormat::Fixed(1.0049999999, 2, "."), "1.00");
    // An exact half goes away from zero, where rounding to even would give .12.
    EXPECT_EQ(NumberFormat::Fixed(123456789.125, 2, "."), "123456789.13");
    EXPECT_EQ(NumberFormat::Fixed(-0.0, 3, "."), "0.000");
}

TEST(NumberFormat, NotANumberAndInfinityAreNamed) {
    EXPECT_EQ(NumberFormat::Fixed(std::nanf(""), 2, "."), "NaN");
    EXPECT_EQ(NumberFormat::Fixed(std::numeric_limits<float>::infinity(), 2, "."), "Infinity");
    EXPECT_EQ(NumberFormat::Fixed(-std::numeric_limits<double>::infinity(), 3, "."), "-Infinity");
}

TEST(NumberFormat, SeparatorIsWrittenAsGiven) {
    EXPECT_EQ(NumberFormat::Fixed(12.5f, 2, ","), "12,50");
    // The literal is split because a hex escape takes every hex digit after it, and the 5 would
    // join the xab.
    EXPECT_EQ(NumberFormat::Fixed(1.5, 3, "\xd9\xab"), "1\xd9\xab" "500"); // a two-byte separator
    EXPECT_EQ(NumberFormat::Fixed(7.4f, 0, ","), "7");
}

TEST(NumberFormat, PatternsFollowTheCurrentLocale) {
    EXPECT_EQ(NumberFormat::TwoDecimals(12.5f), "12.50");
    EXPECT_EQ(NumberFormat::ThreeDecimals(12.5), "12.500");

    // Copied to a string, since a later setlocale may overwrite the text it points to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"};
    const char* found = nullptr;
    for (const char* name : commaLocales)
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            // A refused name leaves the locale as it was; the accepted one is already in force
            // here.
            found = name;
            break;
        }
    if (found == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(NumberFormat::TwoDecimals(12.5f), "12,50") << found;
    EXPECT_EQ(NumberFormat::ThreeDecimals(0.005), "0,005") << found;
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberFormat, IntegersArePlainDigits) {
    EXPECT_EQ(NumberFormat::Integer(37), "37");
    EXPECT_EQ(NumberFormat::Integer(0), "0");
    EXPECT_EQ(NumberFormat::Integer(-5), "-5");
    EXPECT_EQ(NumberFormat::Integer(2147483647), "2147483647");
}

} // namespace quorrel
