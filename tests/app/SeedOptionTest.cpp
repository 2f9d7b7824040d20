// --seed takes a whole number from 0 to 2^64 - 1 and refuses anything else with one line and 2.
#include "app/Options.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace quorrel {

namespace {

// Feeds command lines to ParseOptions and checks the seed it stores or the complaint it prints.
// Parse returns the outcome as one Parsed: an empty Code means the options were accepted, 2 that
// they were refused with the message in Err.
struct Parsed {
    std::optional<int> Code;
    quorrel::Options Options;
    std::string Err;
};

Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quorrel");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change from here until parsing
    // is done.
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    testing::internal::CaptureStderr();
    p.Code = quorrel::ParseOptions(static_cast<int>(argv.size()), argv.data(), p.Options);
    p.Err = testing::internal::GetCapturedStderr();
    return p;
}

TEST(SeedOption, RefusesWhatIsNotAWholeNumberInRange) {
    // 18446744073709551616 is 2^64, one past the largest seed. A plain strtoull would let "-3",
    // "+4" and " 7" through.
    for (const char* bad : {"-3", "99999999999999999999", "18446744073709551616", "+4", "1.5", "1e3", "", "0x10", " 7"}) {
        SCOPED_TRACE(bad);
        Parsed p = Parse({"--seed", bad});
        ASSERT_EQ(p.Code, 2);
        EXPECT_EQ(std::count(p.Err.begin(), p.Err.end(), '\n'), 1) << p.Err;
        EXPECT_NE(p.Err.find("--seed"), std::string::npos) << p.Err;
    }
}

TEST(SeedOption, TakesTheWholeRange) {
    for (auto [text, value] : std::vector<std::pair<const char*, unsigned long long>>{
             {"0", 0}, {"1", 1}, {"007", 7}, {"18446744073709551615", 18446744073709551615ull}}) {
        SCOPED_TRACE(text);
        Parsed p = Parse({"--seed", text});
        ASSERT_FALSE(p.Code) << p.Err;
        ASSERT_TRUE(p.Options.Seed);
        EXPECT_EQ(*p.Options.Seed, value);
    }
    EXPECT_FALSE(Parse({}).Options.Seed) << "no --seed, no seed";
}

} // namespace

} // namespace quorrel
