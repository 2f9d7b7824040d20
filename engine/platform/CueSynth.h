// The game's eight short sound cues, synthesised at start-up so the build ships no audio files,
// and a WAV encoder so the audio backend can load them from memory.
#pragma once
#include <cstdint>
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

// A complete RIFF/WAVE file (PCM, mono, 16 bit) of the samples.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace engine
