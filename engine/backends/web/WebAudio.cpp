/*
 * Hands each cue's samples to the page once, from Step in index order or from Play on first use.
 * Both go through Make, which sets the flag in `made` that they test.
 */
#include "engine/backends/web/WebAudio.h"

#include "engine/backends/web/JsBridge.h"
#include "engine/platform/CueSynth.h"

namespace engine::web {

void WebAudio::Make(int cue) {
    const std::vector<std::int16_t> samples = SynthesizeCue(static_cast<Cue>(cue), SampleRate);
    quorrel_js_audio_cue(cue, samples.data(), static_cast<int>(samples.size()), SampleRate);
    made[static_cast<std::size_t>(cue)] = true;
}

bool WebAudio::Step() {
    for (int i = 0; i < CueCount; ++i)
        if (!made[static_cast<std::size_t>(i)]) {
            Make(i);
            return true;
        }
    return false;
}

void WebAudio::Play(const SoundClip& clip, float volume) {
    // A cue outside 0 to CueCount - 1 is dropped before it can index `made`.
    if (clip.Cue < 0 || clip.Cue >= CueCount) return;
    if (!made[static_cast<std::size_t>(clip.Cue)]) Make(clip.Cue);
    quorrel_js_audio_play(clip.Cue, volume);
}

} // namespace engine::web
