// Opening the sound output (with the silent fallback) and playing the synthesised cues.
#include "engine/backends/sdl/SdlAudio.h"

#include "engine/platform/CueSynth.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::sdl {

namespace {
constexpr int SampleRate = 44100;
}

SdlAudio::~SdlAudio() {
    if (synthesis.joinable()) synthesis.join();
    if (!open) return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk*& chunk : chunks) {
        if (chunk) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// The sound libraries (ALSA above all) write their failed probing of devices straight to the
// process's standard error, a dozen lines on a machine without sound. While the output opens,
// standard error goes nowhere; the game says in one line of its own what came of it. (Only the
// start-up's own thread runs then.)
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        if (saved < 0) return;
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved = -1;
};

} // namespace

bool SdlAudio::OpenOutput() {
    std::string why;
    {
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            if (Mix_OpenAudio(SampleRate, AUDIO_S16SYS, 2, 1024) == 0) return true;
            why = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            why = SDL_GetError();
        }
    }
    // The driver is chosen when the audio subsystem starts, so it has to start again with the
    // dummy driver named (over SDL_AUDIODRIVER too); the output then consumes the cues in real
    // time, without a device.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (ok && Mix_OpenAudio(SampleRate, AUDIO_S16SYS, 2, 1024) == 0) {
        Log::Info("no sound device: playing silent");
        return true;
    }
    if (ok) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Log::Error("Sound is off (" + why + "; the silent output: " + Mix_GetError() + ")");
    return false;
}

bool SdlAudio::Open() {
    if (open) return true;
    if (!OpenOutput()) return false;
    open = true;
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name ? name : "";
    Mix_AllocateChannels(Channels);
    static_assert(CueCount <= 8, "one slot per cue");
    synthesis = std::thread([this] {
        for (int i = 0; i < CueCount; ++i)
            wavs[static_cast<std::size_t>(i)] = EncodeWav(SynthesizeCue(static_cast<Cue>(i), SampleRate), SampleRate);
    });
    return true;
}

void SdlAudio::TakeCues() {
    if (cuesTaken) return;
    cuesTaken = true;
    if (synthesis.joinable()) synthesis.join();
    for (int i = 0; i < CueCount; ++i) {
        std::vector<std::uint8_t>& wav = wavs[static_cast<std::size_t>(i)];
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        chunks[static_cast<std::size_t>(i)] = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunks[static_cast<std::size_t>(i)])
            Log::Error(std::string("Cannot load the cue ") + CueName(static_cast<Cue>(i)) + ": " + Mix_GetError());
        std::vector<std::uint8_t>().swap(wav); // the mixer keeps its own copy
    }
}

void SdlAudio::Play(const SoundClip& clip, float volume) {
    if (!open || clip.Cue < 0 || clip.Cue >= CueCount) return;
    TakeCues();
    Mix_Chunk* chunk = chunks[static_cast<std::size_t>(clip.Cue)];
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        // Every channel busy: the oldest cue gives way.
        int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) {
            Mix_HaltChannel(oldest);
            channel = Mix_PlayChannel(oldest, chunk, 0);
        }
    }
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

int SdlAudio::Playing() const { return open ? Mix_Playing(-1) : 0; }

} // namespace engine::sdl
