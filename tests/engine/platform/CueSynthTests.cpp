// Synthesised cues: lengths, headroom, silent edges, the musical direction of the cues that
// have one, and the WAV header the audio backend reads.
#include "engine/platform/CueSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>

namespace quorrel {

using namespace engine;

namespace {

// The synthesiser is called directly, without an engine fixture, and judged by its samples.
// Helpers reduce a stretch of samples to a peak or to a rate of sign changes, so cues are checked
// for loudness and for high against low without fixing their exact waveform. Synthesis in steps is
// held to the whole result sample by sample, and the WAV bytes are read back field by field.
constexpr int Rate = 44100;

// The index is not checked, which the tests use: CueAt(CueCount) is the first value past the last
// cue.
Cue CueAt(int index) { return static_cast<Cue>(index); }

// The stretch runs from from up to but not including to, is cut at the end of the samples, and
// gives 0 when empty. Widening to int first lets -32768 become 32768.
int PeakOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(int{s[i]}));
    return peak;
}

// Sign changes per second over a stretch: a rough pitch, enough to tell high from low.
double CrossingRate(const std::vector<std::int16_t>& s, double fromSec, double toSec) {
    const auto from = static_cast<std::size_t>(fromSec * Rate);
    const auto to = std::min(s.size(), static_cast<std::size_t>(toSec * Rate));
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        // Zero counts as positive, so a passage through zero is counted once. A plain tone changes
        // sign twice per cycle: 440 Hz gives about 880 a second.
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    }
    // Divides by the length really read, after the cut at the end of the samples. The stretch has
    // to begin inside them, as the length is an unsigned difference.
    return crossings / (static_cast<double>(to - from) / Rate);
}

// Starts at the highest byte and shifts down to the lowest: the bytes 22 56 in hex give 0x56, then
// 0x5622, which is 22050. At most four bytes fit the result.
std::uint32_t ReadLittleEndian(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

}  // namespace

TEST(CueSynth, EveryCueIsShortHasHeadroomAndStartsAndEndsSilently) {
    std::set<std::string> names;
    for (int i = 0; i < CueCount; ++i) {
        const Cue cue = CueAt(i);
        // A set drops duplicates, so the size check after the loop fails if two cues share a name.
        names.insert(CueName(cue));
        const std::vector<std::int16_t> s = SynthesizeCue(cue);
        SCOPED_TRACE(CueName(cue));
        const double seconds = static_cast<double>(s.size()) / Rate;
        EXPECT_GE(seconds, 0.06);
        EXPECT_LE(seconds, 1.25);
        const int peak = PeakOf(s, 0, s.size());
        EXPECT_GT(peak, 32767 * 0.3);
        // At full scale 32767 the peak has to lie between about 9830 and 19660.
        EXPECT_LT(peak, 32767 * 0.6);
        // Fades, not steps, at both ends: the first and last half millisecond stay quiet.
        const std::size_t edge = Rate / 2000;
        EXPECT_EQ(s.front(), 0);
        // The last sample may be up to 327 away from zero, while the first must be exactly zero.
        EXPECT_LT(std::abs(int{s.back()}), 32767 / 100);
        EXPECT_LT(PeakOf(s, 0, edge), peak * 0.3);
        EXPECT_LT(PeakOf(s, s.size() - edge, s.size()), peak * 0.3);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(CueCount));
    EXPECT_STREQ(CueName(Cue::Highscore), "Highscore");
    EXPECT_STREQ(CueName(CueAt(CueCount)), "Unknown");
}

TEST(CueSynth, CuesMoveTheWayTheirMomentsFeel) {
    const auto right = SynthesizeCue(Cue::RightTap);
    const auto wrong = SynthesizeCue(Cue::WrongTap);
    // 0.06 s is the shortest length the test above allows a cue, so this stretch lies within both.
    EXPECT_GT(CrossingRate(right, 0, 0.06), 4 * CrossingRate(wrong, 0, 0.06));

    const auto good = SynthesizeCue(Cue::GoodEnd);
    // More sign changes late than early mean that the cue rises; for the bad end the comparison is
    // turned round.
    EXPECT_GT(CrossingRate(good, 0.5, 0.8), 1.5 * CrossingRate(good, 0.0, 0.1));
    const auto bad = SynthesizeCue(Cue::BadEnd);
    EXPECT_LT(CrossingRate(bad, 0.5, 0.8), 0.8 * CrossingRate(bad, 0.0, 0.15));
}

TEST(CueSynth, FollowsTheSampleRateAndRejectsBadInput) {
    const auto full = SynthesizeCue(Cue::GoodEnd, 44100);
    const auto half = SynthesizeCue(Cue::GoodEnd, 22050);
    // Half the rate gives half the samples; the margin of 2 leaves room for lengths rounded to
    // whole samples.
    EXPECT_NEAR(static_cast<double>(half.size()) * 2, static_cast<double>(full.size()), 2);
    EXPECT_EQ(SynthesizeCue(Cue::Highscore, 8000).front(), 0);

    EXPECT_THROW(SynthesizeCue(Cue::RightTap, 0), std::out_of_range);
    EXPECT_THROW(SynthesizeCue(Cue::RightTap, 1000000), std::out_of_range);
    EXPECT_THROW(SynthesizeCue(CueAt(CueCount)), std::out_of_range);
}

TEST(CueSynth, SynthesisInPiecesGivesTheSameSamplesHoweverItIsCut) {
    // Pieces that end inside a note, on a note's last sample and past it.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{97}, std::size_t{4410}, std::size_t{8192}}) {
        for (int i = 0; i < CueCount; ++i) {
            if (piece == 1 && i != 0) continue; // sample by sample: the shortest cue is enough
            const std::vector<std::int16_t> whole = SynthesizeCue(CueAt(i), Rate);
            CueSynthesis synthesis(CueAt(i), Rate);
            // Starts at 1 because the call that returns true ends the loop without being counted:
            // false, false, true makes 3 steps.
            int steps = 1;
            while (!synthesis.Step(piece)) ++steps;
            EXPECT_TRUE(synthesis.Step(piece)) << "done stays done";
            EXPECT_EQ(synthesis.TakeSamples(), whole) << CueName(CueAt(i)) << " in pieces of " << piece;
            // 8192 samples are about 0.19 s at this rate, so a short cue may be done in one step
            // there.
            if (piece <= 4410) {
                EXPECT_GT(steps, 1) << CueName(CueAt(i));
            }
        }
    }
    // The rate is refused on construction, before any step is taken.
    EXPECT_THROW(CueSynthesis(Cue::RightTap, 100), std::out_of_range);
}

TEST(CueSynth, EncodeWavWritesAPcmMonoHeader) {
    // Small values, a negative one and both ends of the range show byte order and sign.
    const std::vector<std::int16_t> samples = {0, 1, -2, 32767, -32768};
    const std::vector<std::uint8_t> wav = EncodeWav(samples, 22050);
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 54 - 8 = 46.
    EXPECT_EQ(ReadLittleEndian(wav, 4, 4), 36u + 10u);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(ReadLittleEndian(wav, 16, 4), 16u);
    EXPECT_EQ(ReadLittleEndian(wav, 20, 2), 1u);  // PCM
    EXPECT_EQ(ReadLittleEndian(wav, 22, 2), 1u);  // mono
    EXPECT_EQ(ReadLittleEndian(wav, 24, 4), 22050u);
    // Bytes per second: 22050 samples of 2 bytes on one channel.
    EXPECT_EQ(ReadLittleEndian(wav, 28, 4), 44100u);
    EXPECT_EQ(ReadLittleEndian(wav, 32, 2), 2u);
    EXPECT_EQ(ReadLittleEndian(wav, 34, 2), 16u);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(ReadLittleEndian(wav, 40, 4), 10u);
    // Sample 2 begins 4 bytes into the data; -2 in 16-bit two's complement is 0xFFFE.
    EXPECT_EQ(ReadLittleEndian(wav, 44 + 4, 2), 0xFFFEu);  // -2
    EXPECT_EQ(ReadLittleEndian(wav, 44 + 8, 2), 0x8000u);  // -32768
}

} // namespace quorrel
