// Constant texts shared by several screens: the preference keys of the play allowance and the
// instructions of each game (rich text for the instructions label).
#pragma once
#include <string_view>

namespace quorrel {

struct MyStrings {
    // Each key constant is named as its text.
    static constexpr std::string_view InfiniteFGCK = "InfiniteFGCK";
    static constexpr std::string_view RomanFGCK = "RomanFGCK";
    static constexpr std::string_view MirrorFGCK = "MirrorFGCK";
    static constexpr std::string_view InterstetialCountString = "InterstetialCountString";

    // Thirteen lines joined by a single line feed, none after the last line.
    static const std::string_view NormalModeInstructions;
    static const std::string_view ReverseModeInstructions;
    static const std::string_view TimedModeInstructions;
    static const std::string_view InfiniteModeInstructions;
    static const std::string_view RomanModeInstructions;
    static const std::string_view MirrorModeInstructions;

    // The instructions of Modes::Mode; the Normal text for Normal and for any value that is
    // not one of the six games.
    static std::string_view Instructions();
};

} // namespace quorrel
