// Opening the sound output (with the silent fallback) and playing the synthesised cues.
#include "engine/backends/sdl/SdlAudio.h"

#include "engine/platform/CueSynth.h"
#include "engine/platform/LazyLibrary.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::sdl {

namespace {
constexpr int SampleRate = 44100;

// SDL_mixer is opened when the sound starts (after the first frame, on the sound's own thread),
// not by the dynamic loader at start-up.
struct MixApi {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_GroupOldest) GroupOldest = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
};

MixApi mix;

// True when the mixer is there; else `error` says what is missing.
bool LoadMixer(std::string& error) {
    static LazyLibrary lib("the sound mixer SDL_mixer (Debian package libsdl2-mixer-2.0-0)",
                           {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
    static const bool ok = lib.Bind(mix.OpenAudio, "Mix_OpenAudio") && lib.Bind(mix.CloseAudio, "Mix_CloseAudio") &&
                           lib.Bind(mix.AllocateChannels, "Mix_AllocateChannels") &&
                           lib.Bind(mix.LoadWAV_RW, "Mix_LoadWAV_RW") && lib.Bind(mix.FreeChunk, "Mix_FreeChunk") &&
                           lib.Bind(mix.PlayChannel, "Mix_PlayChannel") && lib.Bind(mix.GroupOldest, "Mix_GroupOldest") &&
                           lib.Bind(mix.HaltChannel, "Mix_HaltChannel") && lib.Bind(mix.Volume, "Mix_Volume") &&
                           lib.Bind(mix.Playing, "Mix_Playing");
    if (!ok) error = lib.Error();
    return ok;
}
} // namespace

SdlAudio::~SdlAudio() {
    if (opening.joinable()) opening.join();
    if (!open) return;
    mix.HaltChannel(-1);
    for (Mix_Chunk*& chunk : chunks) {
        if (chunk) mix.FreeChunk(chunk);
        chunk = nullptr;
    }
    mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// ALSA reports every failed probe of a device through its error handler, which by default writes
// to standard error: a dozen lines on a machine without sound. While the output opens, that
// handler is one that says nothing; the game says in one line of its own what came of it. Only
// ALSA's reports are silenced (standard error itself stays open for the game's other threads).
// SDL loads ALSA at run time, so it is looked up the same way; without it there is nothing to
// silence.
extern "C" void QuietAlsaReport(const char*, int, const char*, int, const char*, ...) {}

class QuietAlsa {
public:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    QuietAlsa() {
        library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library) setHandler = reinterpret_cast<int (*)(Handler)>(::dlsym(library, "snd_lib_error_set_handler"));
        if (setHandler) setHandler(QuietAlsaReport);
    }
    ~QuietAlsa() {
        if (setHandler) setHandler(nullptr); // ALSA's own handler again
        if (library) ::dlclose(library);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* library = nullptr;
    int (*setHandler)(Handler) = nullptr;
};

} // namespace

bool SdlAudio::OpenOutput() {
    std::string why;
    {
        QuietAlsa quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            if (mix.OpenAudio(SampleRate, AUDIO_S16SYS, 2, 1024) == 0) return true;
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
    if (ok && mix.OpenAudio(SampleRate, AUDIO_S16SYS, 2, 1024) == 0) {
        Log::Info("no sound device: playing silent");
        return true;
    }
    if (ok) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Log::Error("Sound is off (" + why + "; the silent output: " + Mix_GetError() + ")");
    return false;
}

bool SdlAudio::Open() {
    {
        std::lock_guard lock(mutex);
        if (settled) return open;
    }
    if (opening.joinable()) {
        opening.join();
    } else {
        Start();
    }
    return open;
}

void SdlAudio::OpenAhead() {
    if (opening.joinable() || Settled()) return;
    opening = std::thread([this] { Start(); });
}

bool SdlAudio::Settled() const {
    std::lock_guard lock(mutex);
    return settled;
}

bool SdlAudio::CueWaiting() const {
    std::lock_guard lock(mutex);
    return !settled && !pending.empty();
}

bool SdlAudio::Silent() const {
    std::lock_guard lock(mutex);
    return !open;
}

// Loads the mixer, opens the output, synthesises the cues and loads them; then plays the cues
// asked for meanwhile.
void SdlAudio::Start() {
    std::string error;
    bool ok = LoadMixer(error);
    if (!ok) Log::Error("Sound is off: " + error);
    ok = ok && OpenOutput();
    if (ok) {
        const char* name = SDL_GetCurrentAudioDriver();
        driver = name ? name : "";
        mix.AllocateChannels(Channels);
        static_assert(CueCount <= 8, "one slot per cue");
        for (int i = 0; i < CueCount; ++i) {
            const std::vector<std::uint8_t> wav = EncodeWav(SynthesizeCue(static_cast<Cue>(i), SampleRate), SampleRate);
            SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
            chunks[static_cast<std::size_t>(i)] = rw ? mix.LoadWAV_RW(rw, 1) : nullptr; // the mixer keeps its own copy
            if (!chunks[static_cast<std::size_t>(i)])
                Log::Error(std::string("Cannot load the cue ") + CueName(static_cast<Cue>(i)) + ": " + Mix_GetError());
        }
    }
    std::lock_guard lock(mutex);
    open = ok;
    settled = true;
    if (open)
        for (const auto& [cue, volume] : pending) PlayNow(cue, volume);
    pending.clear();
}

void SdlAudio::Play(const SoundClip& clip, float volume) {
    if (clip.Cue < 0 || clip.Cue >= CueCount) return;
    std::lock_guard lock(mutex);
    if (!settled) {
        // Still starting: the cue plays as soon as the output is there (a few frames at most).
        if (pending.size() < static_cast<std::size_t>(Channels)) pending.emplace_back(clip.Cue, volume);
        return;
    }
    if (open) PlayNow(clip.Cue, volume);
}

void SdlAudio::PlayNow(int cue, float volume) {
    Mix_Chunk* chunk = chunks[static_cast<std::size_t>(cue)];
    if (!chunk) return;
    int channel = mix.PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        // Every channel busy: the oldest cue gives way.
        int oldest = mix.GroupOldest(-1);
        if (oldest >= 0) {
            mix.HaltChannel(oldest);
            channel = mix.PlayChannel(oldest, chunk, 0);
        }
    }
    if (channel >= 0) mix.Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

int SdlAudio::Playing() const { return Silent() ? 0 : mix.Playing(-1); }

} // namespace engine::sdl
