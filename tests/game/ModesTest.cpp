// The facts other screens ask of the chosen game, for the six games and for a stray value.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Log.h"
#include "game/Modes.h"
#include "game/MyStrings.h"
#include "support/EngineFixture.h"

namespace quorrel {

namespace {

// Checks what the program reports about the currently selected game: title, whether it runs on
// time, whether it depends on ads, and its instructions. The selection is a static value, so each
// round sets it first and then asks. A value outside the six games must give the defaults and one
// logged error.
class ModesTest : public EngineFixture {};

} // namespace

TEST_F(ModesTest, EachGameHasItsTitleClockGateAndInstructions) {
    const struct {
        GameType Mode;
        const char* Title;
        bool TimeBased;
        bool AdBased;
        std::string_view Instructions;
    } games[] = {
        {GameType::Normal, "NORMAL FIFTY", false, false, MyStrings::NormalModeInstructions},
        {GameType::Reverse, "REVERSE FIFTY", false, false, MyStrings::ReverseModeInstructions},
        {GameType::Timed, "SUPER MINUTE", true, false, MyStrings::TimedModeInstructions},
        {GameType::Infinite, "INFINITE SECOND", true, true, MyStrings::InfiniteModeInstructions},
        {GameType::Roman, "ROMAN L", false, true, MyStrings::RomanModeInstructions},
        {GameType::Mirror, "MIRROR FIFTY", false, true, MyStrings::MirrorModeInstructions},
    };
    for (const auto& game : games) {
        // Has to come before the queries, which take no argument and answer for this shared value.
        Modes::Mode = game.Mode;
        EXPECT_EQ(Modes::GameTitle(), game.Title);
        EXPECT_EQ(Modes::TimeBasedGame(), game.TimeBased) << game.Title;
        EXPECT_EQ(Modes::AdBasedGames(), game.AdBased) << game.Title;
        EXPECT_EQ(MyStrings::Instructions(), game.Instructions) << game.Title;
    }
    // None of the six known games may have taken the fallback that logs this text.
    EXPECT_FALSE(engine::Log::Contains("Title Error"));
}

TEST_F(ModesTest, StrayValueFallsBackAndLogsTitleError) {
    for (int value : {-1, 6, 42}) {
        // Emptied each round, otherwise the second stray value would find two lines and fail the
        // count below.
        engine::Log::Clear();
        Modes::Mode = static_cast<GameType>(value);
        EXPECT_EQ(Modes::GameTitle(), "DEFAULT") << value;
        // Read straight after GameTitle and before the other queries, so the single line is the
        // one GameTitle wrote.
        const auto lines = engine::Log::Lines();
        ASSERT_EQ(lines.size(), 1u) << value;
        EXPECT_TRUE(lines[0].IsError);
        EXPECT_EQ(lines[0].Text, "Title Error");
        EXPECT_FALSE(Modes::TimeBasedGame()) << value;
        EXPECT_FALSE(Modes::AdBasedGames()) << value;
        // The instructions fall back to those of the Normal game.
        EXPECT_EQ(MyStrings::Instructions(), MyStrings::NormalModeInstructions) << value;
    }
}

} // namespace quorrel
