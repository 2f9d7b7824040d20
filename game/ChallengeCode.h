// A challenge written as a short code that is safe in a web address, and read back. The code is
// the same in every build; docs/challenge.md gives its format. Reading trusts nothing: a code that
// is malformed, of an unknown version or out of range is refused with a note for the player.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/Challenge.h"

namespace quorrel {

struct ChallengeCode {
    static constexpr std::uint8_t Version = 1;
    static constexpr std::size_t Bytes = 18;     // version, kind, seed, tile, time, check
    static constexpr std::size_t MaxLength = 64; // longer text is refused before it is read
    // The name of the code in a link's query: ...?c=CODE
    static constexpr const char* LinkKey = "c";

    // What reading a code gives: the challenge, or why it was refused.
    struct Read {
        std::optional<Challenge> Value;
        std::string Error; // a sentence for the player when Value is empty
    };

    static std::string Encode(const Challenge& challenge);
    static Read Decode(std::string_view code);
    // Takes a code or a whole link that carries one (its "c" parameter); anything else is read as
    // a code and refused there if it is not one.
    static Read FromText(std::string_view text);

    // The notes for the three ways a code is refused.
    static constexpr const char* Damaged = "This challenge link is damaged. Ask your friend to share it again.";
    static constexpr const char* Newer = "This challenge comes from a newer Quorrel. Update the game to play it.";
    static constexpr const char* Impossible = "This challenge holds a result no game can have.";
};

} // namespace quorrel
