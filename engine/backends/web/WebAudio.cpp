/*
 * Synthesises sound cues in pieces and hands each finished one to the page, which plays it by
 * number. Step advances one cue a call, while Play first makes a missing cue in full. Both end in
 * Hand, whose `made` flags keep a cue from being chosen again.
 */
#include "engine/backends/web/WebAudio.h"

#include "engine/backends/web/JsBridge.h"

namespace engine::web {

void WebAudio::Hand(int cue, std::vector<std::int16_t> samples) {
    quorrel_js_audio_cue(cue, samples.data(), static_cast<int>(samples.size()), SampleRate);
    made[static_cast<std::size_t>(cue)] = true;
}

void WebAudio::Make(int cue) {
    if (cue == making && synthesis) {
        // The one under way: finished now.
        while (!synthesis->Step(SamplesPerStep)) {}
        Hand(cue, synthesis->TakeSamples());
        // Without this reset the next Step would go on with a cue already handed over.
        synthesis.reset();
        making = -1;
        return;
    }
    Hand(cue, SynthesizeCue(static_cast<Cue>(cue), SampleRate));
}

bool WebAudio::Step() {
    if (!synthesis) {
        making = -1;
        for (int i = 0; i < CueCount && making < 0; ++i)
            if (!made[static_cast<std::size_t>(i)]) making = i;
        if (making < 0) return false;
        synthesis.emplace(static_cast<Cue>(making), SampleRate);
    }
    if (synthesis->Step(SamplesPerStep)) {
        Hand(making, synthesis->TakeSamples());
        synthesis.reset();
        making = -1;
    }
    return true;
}

void WebAudio::Play(const SoundClip& clip, float volume) {
    if (clip.Cue < 0 || clip.Cue >= CueCount) return;
    if (!made[static_cast<std::size_t>(clip.Cue)]) Make(clip.Cue);
    quorrel_js_audio_play(clip.Cue, volume);
}

} // namespace engine::web
