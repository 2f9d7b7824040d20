// A challenge's code (what it holds, what it refuses) and what the game says about it: what is
// to beat, and how a game went against it.
#include <gtest/gtest.h>

#include <string>

#include "game/ChallengeCode.h"
#include "support/ChallengeMaker.h"

namespace quorrel {

namespace {

// Checks that a game result survives being written as a short text code, that altered or
// impossible codes are refused with the fitting note, and that results are worded correctly for
// the player. Results go through Encode and come back through Decode or FromText, which give
// either a value or an error, and the fields are then compared one by one. To reach the checks
// that lie behind the checksum, single bytes of a good code are replaced and the checksum is
// computed again. The later tests skip the code and compare finished games directly.
void ExpectSame(const Challenge& a, const Challenge& b) {
    EXPECT_EQ(a.Game, b.Game);
    EXPECT_EQ(a.Seed, b.Seed);
    EXPECT_EQ(a.TileReached, b.TileReached);
    EXPECT_EQ(a.TimeMs, b.TimeMs);
    EXPECT_EQ(a.Completed, b.Completed);
}

// The bytes of a code, changed, written back as a code (the check mended unless asked not to).
std::string Forged(const Challenge& c, std::size_t at, std::uint8_t value, bool mendCheck = true);

// The seeds include 2^32, 2^63 and 2^64 - 1, which would change if the seed were cut to 32 bits,
// treated as signed or passed through a double. Tiles and time are tried at zero and at their
// upper limits.
TEST(ChallengeCode, EveryKindOfResultReadsBackAsItWasWritten) {
    const Challenge cases[] = {
        MakeChallenge(GameType::Normal, 5, 50, 23457, true),
        MakeChallenge(GameType::Normal, 0, 17, 9001, false),
        MakeChallenge(GameType::Reverse, 18446744073709551615u, 1, 31000, true),
        MakeChallenge(GameType::Reverse, 42, 31, 12000, false),
        MakeChallenge(GameType::Timed, 9223372036854775808u, 63, 60000, true),
        MakeChallenge(GameType::Timed, 1, 12, 33250, false),
        MakeChallenge(GameType::Infinite, 4294967296u, Challenge::MaxTiles, Challenge::MaxTimeMs, true),
        MakeChallenge(GameType::Roman, 7, 0, 0, false),
        MakeChallenge(GameType::Mirror, 12345678901234567890u, 50, 1, true),
    };
    for (const Challenge& c : cases) {
        const std::string code = ChallengeCode::Encode(c);
        SCOPED_TRACE(code);
        // 24 characters of 6 bits are 144 bits, exactly 18 bytes, so a code needs no padding.
        EXPECT_EQ(code.size(), 24u);
        EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos)
            << "safe in a web address as it is";
        const auto read = ChallengeCode::Decode(code);
        // Must stop the test on failure, because the next line dereferences the value.
        ASSERT_TRUE(read.Value) << read.Error;
        ExpectSame(*read.Value, c);
    }
}

// The format is fixed: a code written by any build, now or later, reads the same.
TEST(ChallengeCode, TheCodeOfAKnownChallengeIsFixed) {
    // Decoded, the text is 01 (version), 10 (completed flag, game 0), eight bytes of seed ending
    // in 05, 00 32 (tile 50), 00 00 5B A1 (23457 ms) and two bytes of check. Numbers have their
    // high byte first. Changing the order or width of a field breaks this string.
    const Challenge c = MakeChallenge(GameType::Normal, 5, 50, 23457, true);
    EXPECT_EQ(ChallengeCode::Encode(c), "ARAAAAAAAAAABQAyAABbocrg");
}

TEST(ChallengeCode, WhatIsNotAChallengeIsRefusedWithANote) {
    const Challenge good = MakeChallenge(GameType::Normal, 5, 50, 23457, true);
    const std::string code = ChallengeCode::Encode(good);
    std::string flipped = code;
    // Puts in another valid letter, so the alphabet and the length stay correct and the checksum
    // alone can notice the change.
    flipped[9] = flipped[9] == 'A' ? 'B' : 'A';
    // The expected note shows which check refuses the code. Bad length, alphabet or checksum gives
    // Damaged; a higher version with a correct checksum gives Newer; well-formed data that no game
    // could produce gives Impossible. Byte 10 is the high byte of the tile, so a 1 there makes 256
    // + 50 = 306. Encode writes impossible results as they are, so the refusal is up to Decode. A
    // completed Reverse game ends on tile 1, hence tile 50 is refused there.
    const struct {
        std::string Code;
        const char* Error;
    } cases[] = {
        {"", ChallengeCode::Damaged},
        {code.substr(0, 23), ChallengeCode::Damaged},          // cut short
        {code.substr(0, 20), ChallengeCode::Damaged},
        {code + "A", ChallengeCode::Damaged},                  // no byte string is 25 characters
        {code + "AA", ChallengeCode::Damaged},                 // a byte too many
        {flipped, ChallengeCode::Damaged},                     // mistyped: the check no longer holds
        {code.substr(0, 22) + "==", ChallengeCode::Damaged},   // padding is not part of the alphabet
        {code.substr(0, 12) + "+/" + code.substr(14), ChallengeCode::Damaged}, // the other base64
        {code.substr(0, 12) + " " + code.substr(13), ChallengeCode::Damaged},
        {std::string(65, 'A'), ChallengeCode::Damaged},        // too long to be read at all
        {std::string(1000, 'Q'), ChallengeCode::Damaged},
        {code.substr(0, 23) + (code[23] == 'A' ? "B" : "A"), ChallengeCode::Damaged},
        {Forged(good, 0, 2), ChallengeCode::Newer},             // a later version
        {Forged(good, 0, 255), ChallengeCode::Newer},
        {Forged(good, 0, 0), ChallengeCode::Damaged},
        {Forged(good, 1, 6 | 0x10), ChallengeCode::Impossible}, // no seventh game
        {Forged(good, 1, 0x30), ChallengeCode::Impossible},     // a flag no version knows
        {Forged(good, 11, 49), ChallengeCode::Impossible},      // Normal completed short of 50
        {Forged(good, 10, 1), ChallengeCode::Impossible},       // tile 306 of 50
        {ChallengeCode::Encode(MakeChallenge(GameType::Normal, 5, 50, 0, true)), ChallengeCode::Impossible},
        {ChallengeCode::Encode(MakeChallenge(GameType::Reverse, 5, 50, 4000, true)), ChallengeCode::Impossible},
        {ChallengeCode::Encode(MakeChallenge(GameType::Timed, 5, Challenge::MaxTiles + 1, 60000, true)),
         ChallengeCode::Impossible},
        {ChallengeCode::Encode(MakeChallenge(GameType::Infinite, 5, 3, Challenge::MaxTimeMs + 1, true)),
         ChallengeCode::Impossible},
        {Forged(good, 0, 1, false).substr(0, 22) + "AA", ChallengeCode::Damaged},
    };
    for (const auto& c : cases) {
        // Quoted so that empty codes and spaces show up, and cut to 40 characters because one case
        // is 1000 long.
        SCOPED_TRACE("\"" + c.Code.substr(0, 40) + "\"");
        const auto read = ChallengeCode::Decode(c.Code);
        EXPECT_FALSE(read.Value);
        EXPECT_EQ(read.Error, c.Error);
    }
}

TEST(ChallengeCode, ALinkGivesTheCodeItCarries) {
    const Challenge c = MakeChallenge(GameType::Mirror, 77, 50, 41000, true);
    const std::string code = ChallengeCode::Encode(c);
    // The code may stand alone, be the sole parameter, sit between others or be followed by a
    // fragment; what surrounds it must not become part of it.
    for (const std::string& text :
         {code, "https://quorrel.example.org/play/?c=" + code, "https://h.example/?renderer=webgl&c=" + code + "&x=1",
          "http://127.0.0.1:8080/?c=" + code + "#top"}) {
        SCOPED_TRACE(text);
        const auto read = ChallengeCode::FromText(text);
        ASSERT_TRUE(read.Value) << read.Error;
        ExpectSame(*read.Value, c);
    }
    // No parameter at all, a name that merely ends in c, an empty value, and a code one character
    // short.
    for (const std::string& text : {std::string("https://quorrel.example.org/play/"),
                                    "https://quorrel.example.org/play/?cc=" + code, std::string("?c="),
                                    "?c=" + code.substr(1)})
        EXPECT_FALSE(ChallengeCode::FromText(text).Value) << text;
}

TEST(Challenge, AFinishedGameBecomesAChallengeOnItsOwnBoard) {
    const Challenge c = Challenge::FromGame(GameType::Roman, 99, 40.1206f, 50, true);
    EXPECT_EQ(c.Game, GameType::Roman);
    EXPECT_EQ(c.Seed, 99u);
    // 40.1206 s is 40120.6 ms; cutting off the fraction would give 40120.
    EXPECT_EQ(c.TimeMs, 40121u) << "to the nearest millisecond";
    EXPECT_TRUE(c.Possible());
    // A negative time becomes 0 instead of wrapping round to a huge unsigned number.
    EXPECT_EQ(Challenge::FromGame(GameType::Timed, 1, -3.0f, -2, false).TimeMs, 0u);
    // A float this large has no defined conversion to an integer, so the limit has to apply before
    // the conversion. The tile is held at its maximum in the same way.
    EXPECT_EQ(Challenge::FromGame(GameType::Timed, 1, 1e30f, 99999, false).TimeMs, Challenge::MaxTimeMs);
    EXPECT_EQ(Challenge::FromGame(GameType::Timed, 1, 1e30f, 99999, false).TileReached, Challenge::MaxTiles);
}

TEST(Challenge, TheLobbySaysWhatIsToBeatAndTheResultHowItWent) {
    // A completed game with a fixed number of tiles is beaten on time, an unfinished one on the
    // tile reached. Timed goes by tile even when completed, since its clock runs the same 60
    // seconds for everyone.
    EXPECT_EQ(MakeChallenge(GameType::Normal, 1, 50, 23457, true).ToBeat(), "TO BEAT: 23.457 s");
    EXPECT_EQ(MakeChallenge(GameType::Normal, 1, 31, 9000, false).ToBeat(), "TO BEAT: TILE 31");
    EXPECT_EQ(MakeChallenge(GameType::Timed, 1, 48, 60000, true).ToBeat(), "TO BEAT: TILE 48");
    EXPECT_EQ(MakeChallenge(GameType::Reverse, 1, 1, 30000, true).ToBeat(), "TO BEAT: 30.000 s");

    // Time counts only when both sides completed a game that is decided by time: 23457 - 22223 =
    // 1234 ms gives "1.234 s". Otherwise tiles decide and time is ignored, so 9000 ms and 4000 ms
    // on tile 12 are a tie. For Reverse the taps are 51 minus the tile, and tile 0 means no taps
    // at all rather than 51.
    const struct {
        Challenge Theirs, Mine;
        const char* Outcome;
    } cases[] = {
        {MakeChallenge(GameType::Normal, 1, 50, 23457, true), MakeChallenge(GameType::Normal, 1, 50, 22223, true),
         "CHALLENGE BEATEN\n1.234 s FASTER"},
        {MakeChallenge(GameType::Mirror, 1, 50, 20000, true), MakeChallenge(GameType::Mirror, 1, 50, 20500, true),
         "CHALLENGE LOST\n0.500 s SLOWER"},
        {MakeChallenge(GameType::Roman, 1, 50, 20000, true), MakeChallenge(GameType::Roman, 1, 50, 20000, true),
         "CHALLENGE TIED\nTHE SAME TIME"},
        {MakeChallenge(GameType::Normal, 1, 50, 20000, true), MakeChallenge(GameType::Normal, 1, 47, 9000, false),
         "CHALLENGE LOST\n3 TILES FEWER"},
        {MakeChallenge(GameType::Normal, 1, 12, 9000, false), MakeChallenge(GameType::Normal, 1, 50, 99000, true),
         "CHALLENGE BEATEN\n38 TILES MORE"},
        {MakeChallenge(GameType::Normal, 1, 12, 9000, false), MakeChallenge(GameType::Normal, 1, 12, 4000, false),
         "CHALLENGE TIED\nTHE SAME TILE"},
        // Reverse counts down: tile 31 is 20 right taps, tile 30 one more.
        {MakeChallenge(GameType::Reverse, 1, 31, 9000, false), MakeChallenge(GameType::Reverse, 1, 30, 9000, false),
         "CHALLENGE BEATEN\n1 TILE MORE"},
        {MakeChallenge(GameType::Reverse, 1, 1, 30000, true), MakeChallenge(GameType::Reverse, 1, 0, 0, false),
         "CHALLENGE LOST\n50 TILES FEWER"},
        {MakeChallenge(GameType::Timed, 1, 40, 60000, true), MakeChallenge(GameType::Timed, 1, 45, 60000, true),
         "CHALLENGE BEATEN\n5 TILES MORE"},
        {MakeChallenge(GameType::Infinite, 1, 40, 80000, true), MakeChallenge(GameType::Infinite, 1, 39, 99000, true),
         "CHALLENGE LOST\n1 TILE FEWER"},
    };
    // The challenge is the object and the player's game the argument; swapping them would turn
    // beaten into lost.
    for (const auto& c : cases) EXPECT_EQ(c.Theirs.Outcome(c.Mine), c.Outcome);
}

// Written through the alphabet by hand, so a forged code is not made by the code under test.
std::string Forged(const Challenge& c, std::size_t at, std::uint8_t value, bool mendCheck) {
    // A character's position in this string is its 6-bit value, so the order must match the one
    // Encode uses.
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    const std::string code = ChallengeCode::Encode(c);
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    int count = 0;
    // Collects 6 bits per character and takes out a byte whenever 8 are ready. Bits already used
    // stay above count and are cut off by the cast to one byte.
    for (char ch : code) {
        bits = (bits << 6) | static_cast<std::uint32_t>(std::string(Alphabet).find(ch));
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> count));
        }
    }
    // The index is not checked, so it has to be below 18, the number of bytes in a code.
    bytes[at] = value;
    if (mendCheck) {
        // A 16-bit CRC with polynomial 0x1021, starting at FFFF, over everything but the last two
        // bytes. It has to run after the byte was replaced; with the old check Decode would answer
        // Damaged and not reach the version, game or tile.
        std::uint16_t crc = 0xFFFF;
        for (std::size_t i = 0; i + 2 < bytes.size(); ++i) {
            crc = static_cast<std::uint16_t>(crc ^ (bytes[i] << 8));
            // If the top bit is set, it is shifted out and the polynomial mixed in; the cast back
            // to 16 bits discards the bit that left.
            for (int b = 0; b < 8; ++b) crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
        }
        bytes[bytes.size() - 2] = static_cast<std::uint8_t>(crc >> 8);
        bytes[bytes.size() - 1] = static_cast<std::uint8_t>(crc);
    }
    std::string out;
    bits = 0;
    count = 0;
    for (std::uint8_t b : bytes) {
        bits = (bits << 8) | b;
        count += 8;
        // One byte can complete two characters: with 4 bits left over, 8 more make 12. After 18
        // bytes nothing remains, so there is no rest to write once the loop ends.
        while (count >= 6) {
            count -= 6;
            out += Alphabet[(bits >> count) & 63];
        }
    }
    return out;
}

} // namespace

} // namespace quorrel
