// The game's sound: the eight synthesised cues loaded into SDL_mixer at start-up and played as
// one-shots on free channels, so cues overlap rather than cut each other off. Without a sound
// device it falls back to SDL's dummy output, and failing that stays silent; the platform
// record of every cue played is kept either way (by Services). The cues are synthesised on a
// thread of their own while the game starts (a good part of the start-up otherwise), and taken
// into the mixer when the first one plays.
#pragma once
#include "engine/platform/Services.h"

#include <array>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace engine::sdl {

class SdlAudio : public AudioBackend {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the output and synthesises the cues. False (and silent) when no output opens at all.
    bool Open();
    void Play(const SoundClip& clip, float volume) override;

    bool Silent() const { return !open; }
    const std::string& Driver() const { return driver; }
    // Channels playing now (tests of overlapping cues).
    int Playing() const;

    static constexpr int Channels = 16;

private:
    bool OpenOutput();
    void TakeCues(); // waits for the synthesis (long done, as a rule) and loads the cues
    bool open = false;
    bool cuesTaken = false;
    std::string driver;
    std::thread synthesis;
    std::array<std::vector<std::uint8_t>, 8> wavs; // written by the synthesis until it is joined
    std::array<Mix_Chunk*, 8> chunks{};
};

} // namespace engine::sdl
