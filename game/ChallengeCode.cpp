// The code: 18 bytes in the URL-safe base64 alphabet without padding (24 characters). Byte 0 is
// the version, so a later format can be told apart before anything else is read; the last two
// bytes are a CRC-16 of the others, which catches a link cut short or mistyped.
#include "game/ChallengeCode.h"

#include <array>
#include <vector>

namespace quorrel {

namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int SixBits(char c) {
    const auto at = Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (std::uint8_t b : bytes) {
        bits = (bits << 8) | b;
        count += 8;
        while (count >= 6) {
            count -= 6;
            out += Alphabet[(bits >> count) & 63];
        }
    }
    if (count > 0) out += Alphabet[(bits << (6 - count)) & 63];
    return out;
}

// Nothing for a character outside the alphabet, a length no byte string has, or leftover bits
// that are not zero (each byte string has exactly one code).
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = SixBits(c);
        if (v < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFF));
        }
    }
    if ((bits & ((1u << count) - 1)) != 0) return std::nullopt;
    return out;
}

// CRC-16/CCITT-FALSE.
std::uint16_t Crc16(const std::uint8_t* data, std::size_t n) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < n; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ (data[i] << 8));
        for (int b = 0; b < 8; ++b)
            crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t Get(const std::vector<std::uint8_t>& in, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | in[at + static_cast<std::size_t>(i)];
    return v;
}

ChallengeCode::Read Refused(const char* why) { return {std::nullopt, why}; }

} // namespace

std::string ChallengeCode::Encode(const Challenge& c) {
    std::vector<std::uint8_t> bytes;
    bytes.push_back(Version);
    bytes.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(c.Game) & 0x0F) | (c.Completed ? 0x10 : 0)));
    Put(bytes, c.Seed, 8);
    Put(bytes, static_cast<std::uint64_t>(c.TileReached < 0 ? 0 : c.TileReached > 0xFFFF ? 0xFFFF : c.TileReached), 2);
    Put(bytes, c.TimeMs, 4);
    Put(bytes, Crc16(bytes.data(), bytes.size()), 2);
    return ToBase64(bytes);
}

ChallengeCode::Read ChallengeCode::Decode(std::string_view code) {
    if (code.empty() || code.size() > MaxLength) return Refused(Damaged);
    const auto bytes = FromBase64(code);
    if (!bytes || bytes->empty()) return Refused(Damaged);
    if ((*bytes)[0] != Version) return Refused((*bytes)[0] > Version ? Newer : Damaged);
    if (bytes->size() != Bytes) return Refused(Damaged);
    if (Get(*bytes, Bytes - 2, 2) != Crc16(bytes->data(), Bytes - 2)) return Refused(Damaged);
    const std::uint8_t kind = (*bytes)[1];
    if ((kind & 0x0F) > 5 || (kind & 0xE0) != 0) return Refused(Impossible);
    Challenge c;
    c.Game = static_cast<GameType>(kind & 0x0F);
    c.Completed = (kind & 0x10) != 0;
    c.Seed = Get(*bytes, 2, 8);
    c.TileReached = static_cast<std::int32_t>(Get(*bytes, 10, 2));
    c.TimeMs = static_cast<std::uint32_t>(Get(*bytes, 12, 4));
    if (!c.Possible()) return Refused(Impossible);
    return {c, {}};
}

ChallengeCode::Read ChallengeCode::FromText(std::string_view text) {
    // A link: the value of its "c" parameter, up to the next parameter or the fragment.
    const auto query = text.find_first_of("?#");
    if (query != std::string_view::npos) {
        std::string_view rest = text.substr(query + 1);
        while (!rest.empty()) {
            const auto end = rest.find_first_of("&#");
            const std::string_view part = rest.substr(0, end);
            if (part.size() > 2 && part.substr(0, 2) == "c=") return Decode(part.substr(2));
            if (end == std::string_view::npos) break;
            rest = rest.substr(end + 1);
        }
        return Refused(Damaged);
    }
    return Decode(text);
}

} // namespace quorrel
