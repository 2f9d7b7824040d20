// The game's sound in the browser: the eight synthesised cues handed to Web Audio. The cues are
// synthesised on the main thread in steps of a few milliseconds, a step a frame once the first
// menu is at rest (a cue asked for before its turn is made at once), since the browser build has
// no threads. The page unlocks the audio context on the first tap; cues before that are not heard.
#pragma once
#include "engine/platform/CueSynth.h"
#include "engine/platform/Services.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::web {

class WebAudio : public AudioBackend {
public:
    void Play(const SoundClip& clip, float volume) override;
    // A step of synthesising the next cue still missing; false once all are made.
    bool Step();
    bool Ready(int cue) const { return made[static_cast<std::size_t>(cue)]; }

    static constexpr int SampleRate = 44100;

    // Samples mixed a step (each with its note's partials): a few milliseconds.
    static constexpr std::size_t SamplesPerStep = 8192;

private:
    void Make(int cue);
    void Hand(int cue, std::vector<std::int16_t> samples);
    std::array<bool, 8> made{};
    std::optional<CueSynthesis> synthesis; // the cue under way, if any
    int making = -1;
};

} // namespace engine::web
