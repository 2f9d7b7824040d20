// The browser build's floating-point to_chars/from_chars stand-ins (web/compat/FloatCharConv.h)
// against the standard library's own, which the desktop has: the same text for the same float, in
// every form the game uses, and the same value read back.
#define QUORREL_COMPAT_ONLY
#include "web/compat/FloatCharConv.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

namespace quorrel {

namespace {

// With plain set, the overload without a format runs and fmt is ignored. to_chars writes no
// terminating zero, so the text ends at r.ptr.
std::string Standard(float f, std::chars_format fmt, bool plain) {
    char buf[64];
    auto r = plain ? std::to_chars(buf, buf + sizeof buf, f) : std::to_chars(buf, buf + sizeof buf, f, fmt);
    return std::string(buf, r.ptr);
}

// Turns the format into ShortestChars' two permissions: fixed gives (true, false), scientific
// (false, true), and plain allows both, so the shorter form wins.
std::string Ours(float f, std::chars_format fmt, bool plain) {
    char buf[64];
    auto r = quorrel_compat::ShortestChars(buf, buf + sizeof buf, f, plain || fmt != std::chars_format::scientific,
                                           plain || fmt != std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// An ASSERT leaves only this helper, so a caller's loop goes on to its next value. The bits
// identify the float exactly.
void ExpectSame(float f) {
    ASSERT_EQ(Ours(f, {}, true), Standard(f, {}, true)) << "plain, bits " << std::bit_cast<std::uint32_t>(f);
    ASSERT_EQ(Ours(f, std::chars_format::scientific, false), Standard(f, std::chars_format::scientific, false))
        << "scientific, bits " << std::bit_cast<std::uint32_t>(f);
}

} // namespace

TEST(BrowserFloatText, ShortestFormsMatchTheStandardLibrary) {
    // Includes values either side of the choice of form: 120000 stays fixed (6 characters against
    // 7 for 1.2e+05), while 1e5 becomes 1e+05 (5 against 6).
    for (float f : {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.3f, 2.5f, 16.7f, 11.979f, 100.0f, 120000.0f, 1e5f, 1e6f, 1e-4f,
                    1e-5f, 12345678.0f, 123456789.0f, 0.999f, 9.997f, 98.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f})
        ExpectSame(f);
    // The fixed seed gives the same values every run, so a failure can be repeated.
    std::mt19937 random(17);
    for (int i = 0; i < 200000; ++i) {
        // Random bits, not random values, reach every exponent, both signs and the subnormals.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(f)) ExpectSame(f);
    }
    for (int i = 0; i < 100000; ++i) ExpectSame(static_cast<float>(random() % 1000000) / 1000.0f); // clock-like values
}

// Comparing text lets NaN be checked too, though it never equals itself.
TEST(BrowserFloatText, NonFiniteValuesAreWrittenAsTheStandardWritesThem) {
    ExpectSame(std::numeric_limits<float>::infinity());
    ExpectSame(-std::numeric_limits<float>::infinity());
    ExpectSame(std::numeric_limits<float>::quiet_NaN());
}

TEST(BrowserFloatText, ReadingAcceptsAndRefusesWhatTheStandardDoes) {
    struct Case { const char* text; bool ok; std::size_t used; };
    // "0x10" must read as 0 and stop at the x, where strtof alone would take it as hexadecimal 16.
    for (const Case& c : {Case{"1.5", true, 3}, Case{"-0.25x", true, 5}, Case{"1e3", true, 3}, Case{"inf", true, 3},
                          Case{"+1", false, 0}, Case{" 1", false, 0}, Case{"", false, 0}, Case{"abc", false, 0},
                          Case{"0x10", true, 1}}) {
        float ours = -7, theirs = -7;
        const std::string s = c.text;
        auto a = quorrel_compat::FromChars(s.data(), s.data() + s.size(), ours);
        auto b = std::from_chars(s.data(), s.data() + s.size(), theirs);
        EXPECT_EQ(a.ec == std::errc(), c.ok) << c.text;
        EXPECT_EQ(a.ec, b.ec) << c.text;
        // The stopping point must agree on refusals too, where it stays at the start.
        EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << c.text;
        if (c.ok) {
            EXPECT_EQ(static_cast<std::size_t>(a.ptr - s.data()), c.used) << c.text;
            EXPECT_EQ(ours, theirs) << c.text;
        }
    }
}

} // namespace quorrel
