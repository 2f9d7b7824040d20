// The per-scene cue player: eight clips set by the scene, played as one-shots on the sound
// player of the manager's own object, each only while the sound switch is on (but one).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Services.h"
#include "engine/platform/SoundPlayer.h"

namespace quorrel {

class AudioManager : public engine::Component {
public:
    // Set by the scene.
    engine::SoundClip RightClickSFX;
    engine::SoundClip WrongClickSFX;
    engine::SoundClip MagErrorSFX;
    engine::SoundClip CountDownSFX;
    engine::SoundClip FocusModeSFX;
    engine::SoundClip WrongEndSFX;
    engine::SoundClip CorrectEndSFX;
    engine::SoundClip ParticlesSFX;

    void Start() override;

    void PlayRightClickSFX();
    void PlayWrongClickSFX();
    void PlayCountDownSFX();
    void PlayFocusModeActiveClickSFX();
    void PlayMagErrorClickSFX();
    void PlayRightClickSFXWithoutCheck();
    void PlayCorrectEndSFX();
    void PlayWrongEndSFX();
    void PlayParticlesSFX();

    // Gives a scene's manager the eight synthesised cues under their field names.
    void UseStandardClips();

private:
    void Play(const engine::SoundClip& clip, bool needsSound);
    engine::Ref<engine::SoundPlayer> audioSource;
};

} // namespace quorrel
