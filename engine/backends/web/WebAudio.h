// The game's sound in the browser: the eight synthesised cues handed to Web Audio. The cues are
// synthesised on the main thread in steps, one a frame after the first frame is shown (a cue
// asked for before its turn is made at once), since the browser build has no threads. The page
// unlocks the audio context on the first tap; cues before that are not heard.
#pragma once
#include "engine/platform/Services.h"

#include <array>

namespace engine::web {

class WebAudio : public AudioBackend {
public:
    void Play(const SoundClip& clip, float volume) override;
    // Synthesises the next cue still missing; false once all are made.
    bool Step();
    bool Ready(int cue) const { return made[static_cast<std::size_t>(cue)]; }

    static constexpr int SampleRate = 44100;

private:
    void Make(int cue);
    std::array<bool, 8> made{};
};

} // namespace engine::web
