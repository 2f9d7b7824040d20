// A scene object's sound output: plays clips as one-shots that overlap whatever is playing.
#pragma once
#include "engine/core/Component.h"
#include "engine/platform/Services.h"

namespace engine {

class SoundPlayer : public Component {
public:
    float Volume = 1.0f;
    void PlayOneShot(const SoundClip& clip, float volumeScale = 1.0f) {
        Services::PlaySound(clip, Volume * volumeScale);
    }
};

} // namespace engine
