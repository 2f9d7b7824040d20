// Fuzzes the challenge code reader, which reads text from links anyone can write: any text is
// either refused with one of the three notes or read as a challenge a game can have, whose code
// is that very text (each challenge has one code); a link around a code reads as the code does.
#include "game/ChallengeCode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using quorrel::ChallengeCode;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto read = ChallengeCode::Decode(text);
    if (!read.Value) {
        if (read.Error != ChallengeCode::Damaged && read.Error != ChallengeCode::Newer &&
            read.Error != ChallengeCode::Impossible)
            std::abort();
    } else {
        if (!read.Value->Possible() || ChallengeCode::Encode(*read.Value) != text) std::abort();
        (void)read.Value->ToBeat();
        (void)read.Value->Outcome(*read.Value);
    }
    const auto linked = ChallengeCode::FromText("https://quorrel.example.org/play/?c=" + text);
    if (text.find_first_of("&#") == std::string::npos && linked.Value.has_value() != read.Value.has_value()) std::abort();
    (void)ChallengeCode::FromText(text);
    return 0;
}
