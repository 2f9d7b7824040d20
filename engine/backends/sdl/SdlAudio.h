// The game's sound: the eight synthesised cues loaded into SDL_mixer at start-up and played as
// one-shots on free channels, so cues overlap rather than cut each other off. Without a sound
// device it falls back to SDL's dummy output, and failing that stays silent; the platform
// record of every cue played is kept either way (by Services).
#pragma once
#include "engine/platform/Services.h"

#include <array>
#include <string>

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
    bool open = false;
    std::string driver;
    std::array<Mix_Chunk*, 8> chunks{};
};

} // namespace engine::sdl
