// A button tapped while the result or highscores screen grows in: the tap works, and the button
// ends at full size once its shake is over (the shake must not find the grow-in among the
// button's own tweens and rewind it to nothing).
#include <gtest/gtest.h>

#include "engine/platform/Services.h"
#include "results/ResultsFixture.h"

namespace quorrel {

namespace {

struct Case {
    int Scene;
    const char* Button;
    float After; // seconds into the grow-in
};
// How a case reads in a test's listing: ctest otherwise shows the parameter's raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.Button << " on scene " << c.Scene << " after " << c.After << " s"; }

class GrowInTap : public ResultsFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(GrowInTap, ShareTappedDuringTheGrowInSharesAndEndsAtFullSize) {
    const Case& c = GetParam();
    Modes::Mode = GameType::Normal;
    MyUtility::ElapsedTime = 21.5f;
    Open(c.Scene);
    Seconds(c.After);
    engine::SceneObject* button = Object(c.Button);
    ASSERT_NE(button, nullptr);
    ASSERT_LT(button->ScreenRect().w, Object("SafeAreaPanel")->ScreenRect().w) << "still growing in";
    Tap(c.Button);
    Seconds(1.5f);
    EXPECT_EQ(engine::Services::Record().Shares.size(), 1u) << "the tap shared";
    for (const char* name : {c.Button, "SafeAreaPanel"})
        EXPECT_EQ(Object(name)->Scale, (engine::Vec3{1, 1, 1})) << name;
    EXPECT_GT(button->ScreenRect().w, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, GrowInTap,
                         ::testing::Values(Case{4, "ShareButton", 0.1f}, Case{4, "ShareButton", 0.35f},
                                           Case{5, "ShareButton", 0.1f}, Case{5, "ShareButton", 0.35f}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return (info.param.Scene == 4 ? std::string("Result") : std::string("Highscores")) +
                                    "At" + std::to_string(static_cast<int>(info.param.After * 100)) + "cs";
                         });

} // namespace

} // namespace quorrel
