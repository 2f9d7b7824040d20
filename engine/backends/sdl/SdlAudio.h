// The game's sound: the eight synthesised cues loaded into SDL_mixer and played as one-shots on
// free channels, so cues overlap rather than cut each other off. Without a sound device it falls
// back to SDL's dummy output, and failing that stays silent; the platform record of every cue
// played is kept either way (by Services). The window starts the sound after its first frame on
// a thread of its own (loading the mixer library, opening the output, synthesising the cues);
// cues asked for before that is done play as soon as it is.
#pragma once
#include "engine/platform/Services.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <utility>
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

    // Opens the output and synthesises the cues now (or waits for OpenAhead). False (and silent)
    // when no output opens at all.
    bool Open();
    // The same on a thread of its own; returns at once.
    void OpenAhead();
    void Play(const SoundClip& clip, float volume) override;

    bool Silent() const; // also while it is still starting
    // Started on its own thread (OpenAhead) and not there yet.
    bool Starting() const { return opening.joinable() && !Settled(); }
    // Not started at all (neither Open nor OpenAhead yet).
    bool NotStarted() const { return !opening.joinable() && !Settled(); }
    // A cue was asked for that waits for the sound to start.
    bool CueWaiting() const;
    const std::string& Driver() const { return driver; } // once started
    // Channels playing now (tests of overlapping cues).
    int Playing() const;

    static constexpr int Channels = 16;

private:
    bool OpenOutput();
    void Start();
    bool Settled() const;
    void PlayNow(int cue, float volume); // with the mutex held
    mutable std::mutex mutex;
    bool settled = false; // started, or failed to
    bool open = false;
    std::vector<std::pair<int, float>> pending; // cues asked for while starting
    std::string driver;
    std::thread opening;
    std::array<Mix_Chunk*, 8> chunks{};
};

} // namespace engine::sdl
