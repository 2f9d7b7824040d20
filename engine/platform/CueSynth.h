// The game's eight short sound cues, synthesised at start-up so the build ships no audio files,
// and a WAV encoder so the audio backend can load them from memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class Cue { RightTap, WrongTap, LensError, Countdown, FocusMode, BadEnd, GoodEnd, Highscore };
inline constexpr int CueCount = 8;

// "RightTap", "WrongTap", ... as the enumerators are spelled; "Unknown" for any other value.
const char* CueName(Cue cue);

// Mono 16-bit PCM, 60 ms to about 1.2 s, starting and ending at silence, peaks at most about
// 0.55 of full scale so several overlapping cues do not clip badly. Throws std::out_of_range
// for a cue that does not exist or a sample rate outside 8000..192000 Hz.
std::vector<std::int16_t> SynthesizeCue(Cue cue, int sampleRate = 44100);

// The same synthesis a piece at a time, for a caller without threads that spreads it over frames:
// the same samples as SynthesizeCue, however it is cut. Throws as SynthesizeCue does.
class CueSynthesis {
public:
    explicit CueSynthesis(Cue cue, int sampleRate = 44100);
    ~CueSynthesis();
    CueSynthesis(CueSynthesis&&) noexcept;
    CueSynthesis& operator=(CueSynthesis&&) noexcept;
    // Mixes about `samples` more samples of the cue's notes in (at least one); true once the cue
    // is complete, and from then on.
    bool Step(std::size_t samples);
    // The cue, once Step returned true; moved out.
    std::vector<std::int16_t> TakeSamples() { return std::move(result); }

private:
    struct Work;
    int sampleRate;
    std::unique_ptr<Work> work;
    std::vector<std::int16_t> result;
};

// A complete RIFF/WAVE file (PCM, mono, 16 bit) of the samples.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace engine
