// The six games. Their names are also text the game keeps and binds: record keys, the mode
// menu's per-game key and the names of the selection panels, so name <-> value lives here only.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

enum class GameType : std::int32_t {
    Normal = 0,
    Reverse = 1,
    Timed = 2,
    Infinite = 3,
    Roman = 4,
    Mirror = 5,
};

namespace gametype_detail {
inline constexpr std::array<std::string_view, 6> Names{"Normal", "Reverse", "Timed", "Infinite", "Roman", "Mirror"};

constexpr bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (ignoreCase) {
            if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) return false;
    }
    return true;
}
} // namespace gametype_detail

// The name as spelled in the enumeration. A value outside the six games has no name and is
// written as its number, so it can never collide with a real game's key.
inline std::string GameTypeName(GameType type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index >= 0 && index < static_cast<std::int32_t>(gametype_detail::Names.size()))
        return std::string(gametype_detail::Names[static_cast<std::size_t>(index)]);
    return std::to_string(index);
}

// Reads a game's name; with ignoreCase, letters A-Z match in either case ("mirror", "MIRROR").
// Anything that is not exactly one of the six names gives nothing.
inline std::optional<GameType> ParseGameType(std::string_view name, bool ignoreCase) {
    for (std::size_t i = 0; i < gametype_detail::Names.size(); ++i) {
        if (gametype_detail::SameName(name, gametype_detail::Names[i], ignoreCase))
            return static_cast<GameType>(static_cast<std::int32_t>(i));
    }
    return std::nullopt;
}

} // namespace quorrel
