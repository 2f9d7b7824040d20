// The per-game facts of the chosen game, computed each time they are asked for.
#include "game/Modes.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"

namespace quorrel {

namespace {
// Indexed by the numeric value of GameType, so the order must follow the enumeration: Roman is 4
// and picks "ROMAN L".
constexpr std::array<std::string_view, 6> titles{
    "NORMAL FIFTY", "REVERSE FIFTY", "SUPER MINUTE", "INFINITE SECOND", "ROMAN L", "MIRROR FIFTY",
};
}

std::string Modes::GameTitle() {
    const auto index = static_cast<std::int32_t>(Mode);
    // The signed comparison also turns away negative values, which the cast to std::size_t would
    // make into huge indexes.
    if (index >= 0 && index < static_cast<std::int32_t>(titles.size()))
        return std::string(titles[static_cast<std::size_t>(index)]);
    engine::Log::Error("Title Error");
    return "DEFAULT";
}

bool Modes::TimeBasedGame() {
    return Mode == GameType::Timed || Mode == GameType::Infinite;
}

bool Modes::AdBasedGames() {
    return Mode == GameType::Infinite || Mode == GameType::Roman || Mode == GameType::Mirror;
}

engine::DumpValue Modes::Describe() {
    // A Mode outside the six games appears as its number, so 9 is dumped as "9".
    return engine::DumpValue::Record().Add("Mode", GameTypeName(Mode)).Add("Staus", GameStausName(Staus));
}

// Must stay equal to the initialisers in Modes.h.
void Modes::ResetForTests() {
    Mode = GameType::Infinite;
    Staus = GameStaus::Menu;
}

} // namespace quorrel
