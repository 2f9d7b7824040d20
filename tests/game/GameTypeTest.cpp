// Game names are persisted keys and panel names, so the name <-> value mapping must be exact.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/GameType.h"

namespace quorrel {

// Pins the number and the spelling of the six games and checks that name and value convert into
// each other without loss. A table drives both directions, value to name and name back to value,
// with and without regard to case. Further cases cover text that must give no game and values that
// have no name.
TEST(GameType, NamesAndValuesMatchBothWays) {
    const struct {
        GameType Type;
        int Value;
        const char* Name;
    } games[] = {
        {GameType::Normal, 0, "Normal"},   {GameType::Reverse, 1, "Reverse"}, {GameType::Timed, 2, "Timed"},
        {GameType::Infinite, 3, "Infinite"}, {GameType::Roman, 4, "Roman"},   {GameType::Mirror, 5, "Mirror"},
    };
    for (const auto& game : games) {
        EXPECT_EQ(static_cast<int>(game.Type), game.Value) << game.Name;
        EXPECT_EQ(GameTypeName(game.Type), game.Name);
        EXPECT_EQ(ParseGameType(game.Name, false), game.Type) << game.Name;
        EXPECT_EQ(ParseGameType(game.Name, true), game.Type) << game.Name;
    }
}

TEST(GameType, ParsingIgnoresCaseOnlyWhenAskedAndAcceptsNothingElse) {
    // An empty optional means refused. The whole text has to be a name: blanks at either end, a
    // missing or extra letter, a number or a list of names all fail, even when case is ignored.
    const struct {
        const char* Text;
        bool IgnoreCase;
        std::optional<GameType> Expected;
    } cases[] = {
        {"mirror", true, GameType::Mirror},
        {"MIRROR", true, GameType::Mirror},
        {"iNfInItE", true, GameType::Infinite},
        {"mirror", false, std::nullopt},
        {"Mirror ", true, std::nullopt},
        {" Roman", true, std::nullopt},
        {"Mirro", true, std::nullopt},
        {"Mirrors", true, std::nullopt},
        {"", true, std::nullopt},
        {"3", true, std::nullopt},
        {"Normal,Timed", true, std::nullopt},
    };
    // The text is printed in quotes so that a blank at its start or end can be seen in a failure.
    for (const auto& c : cases)
        EXPECT_EQ(ParseGameType(c.Text, c.IgnoreCase), c.Expected) << '"' << c.Text << "\" ignoreCase=" << c.IgnoreCase;
}

TEST(GameType, ValueOutsideTheGamesIsWrittenAsItsNumber) {
    // 6 is the first value past Mirror, and -1 lies below Normal, so both ends of the range are
    // covered.
    EXPECT_EQ(GameTypeName(static_cast<GameType>(6)), "6");
    EXPECT_EQ(GameTypeName(static_cast<GameType>(-1)), "-1");
}

} // namespace quorrel
