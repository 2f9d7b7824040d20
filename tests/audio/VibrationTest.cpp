// The vibrator through the platform bridge: looked up once, on the first request only, with the
// arguments wrapped as the platform expects; on the desktop it drives the vibration service.
#include "support/EngineFixture.h"

#include "audio/Vibration.h"
#include "engine/platform/PlatformBridge.h"

namespace quorrel {

using namespace engine;

namespace {

// Sends requests through the static Vibration calls and checks them on two records: the platform
// bridge's list of calls and the vibration service's list of what it was asked to do. The first
// request puts three lookup calls on the bridge's list before its own call, so the tests find that
// request at index 3. This holds only if a test starts with an empty call list and no vibrator
// looked up.
class VibrationBridge : public EngineFixture {
protected:
    // A call recorded without a member, such as the class lookup, is listed by its target, so one
    // list of names shows the whole order.
    static std::vector<std::string> Members() {
        std::vector<std::string> out;
        for (auto& c : PlatformBridge::Calls()) out.push_back(c.Member.empty() ? c.Target : c.Member);
        return out;
    }
};

TEST_F(VibrationBridge, TheVibratorIsLookedUpOnTheFirstRequestOnlyAndThenReused) {
    EXPECT_TRUE(Vibration::HasVibrator());
    EXPECT_TRUE(PlatformBridge::Calls().empty()) << "asking for a vibrator does not ask the device";
    EXPECT_EQ(Vibration::vibrator, nullptr);

    Vibration::Vibrate(50);
    EXPECT_EQ(Members(), (std::vector<std::string>{std::string(PlatformBridge::PlayerClassName), "currentActivity",
                                                   "getSystemService", "vibrate"}));
    const auto& lookup = PlatformBridge::Calls()[2];
    // The count is asserted before indexing, so a missing argument ends the test instead of
    // reading past the end.
    ASSERT_EQ(lookup.Args.size(), 1u);
    EXPECT_EQ(std::get<std::string>(lookup.Args[0]), "vibrator");
    const auto& vibrate = PlatformBridge::Calls()[3];
    ASSERT_EQ(vibrate.Args.size(), 1u);
    // std::get throws if the argument was wrapped as another type, so this checks the width as
    // well as the value.
    EXPECT_EQ(std::get<std::int64_t>(vibrate.Args[0]), 50) << "the duration crosses as a 64-bit integer";
    ASSERT_NE(Vibration::playerClass, nullptr);
    ASSERT_NE(Vibration::currentActivity, nullptr);
    ASSERT_NE(Vibration::vibrator, nullptr);

    Vibration::Vibrate(100);
    // Four calls from the first request plus a single "vibrate" make five.
    EXPECT_EQ(PlatformBridge::Calls().size(), 5u) << "no second lookup";
    ASSERT_EQ(Services::Record().Vibrations.size(), 2u);
    EXPECT_EQ(Services::Record().Vibrations[0].Ms, 50);
    EXPECT_EQ(Services::Record().Vibrations[1].Ms, 100);
}

TEST_F(VibrationBridge, PatternPlainAndCancelForwardToTheVibrationService) {
    Vibration::Vibrate({0, 100, 50, 200}, -1);
    Vibration::Vibrate();
    Vibration::Cancel();
    const auto& pattern = PlatformBridge::Calls()[3];
    ASSERT_EQ(pattern.Args.size(), 2u);
    EXPECT_EQ(std::get<std::vector<std::int64_t>>(pattern.Args[0]), (std::vector<std::int64_t>{0, 100, 50, 200}));
    EXPECT_EQ(std::get<std::int32_t>(pattern.Args[1]), -1) << "the repeat index crosses as a 32-bit integer";

    const auto& v = Services::Record().Vibrations;
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].What, VibrationRecord::Kind::Pattern);
    // The service gets the pattern as long values, while the bridge carried the same numbers as
    // 64-bit integers.
    EXPECT_EQ(v[0].Pattern, (std::vector<long>{0, 100, 50, 200}));
    EXPECT_EQ(v[0].Repeat, -1);
    EXPECT_EQ(v[1].What, VibrationRecord::Kind::Once);
    EXPECT_EQ(v[1].Ms, PlatformBridge::StandInDefaultMs);
    EXPECT_EQ(v[2].What, VibrationRecord::Kind::Cancel);
}

TEST_F(VibrationBridge, APlatformWithoutThePlayerClassNeitherVibratesNorLooksAgain) {
    // Set before the first request, because that is when the class is looked up.
    PlatformBridge::SetClassFinder([](std::string_view) { return nullptr; });
    Vibration::Vibrate(50);
    Vibration::Cancel();
    // One entry after two requests: the failed lookup stops before the activity is fetched, and
    // Cancel does not try it again.
    EXPECT_EQ(Members(), std::vector<std::string>{std::string(PlatformBridge::PlayerClassName)});
    EXPECT_TRUE(Services::Record().Vibrations.empty());
    EXPECT_TRUE(Log::Contains("no class"));
}

} // namespace

} // namespace quorrel
