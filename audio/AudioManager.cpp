// Cue playback: every cue but the sound toggle's own waits for the sound switch, and a sound
// player that went missing is looked up again before each cue.
#include "audio/AudioManager.h"

#include "audio/SwitchMembers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/CueSynth.h"

namespace quorrel {

void AudioManager::Start() { audioSource = engine::Ref<engine::SoundPlayer>(Owner()->GetComponent<engine::SoundPlayer>()); }

void AudioManager::Play(const engine::SoundClip& clip, bool needsSound) {
    if (needsSound && !SwitchMembers::Sound) return; // MyUtility::Sound: the switch lives here
    if (!audioSource) audioSource = engine::Ref<engine::SoundPlayer>(Owner()->GetComponent<engine::SoundPlayer>());
    engine::SoundPlayer* source = audioSource.Get();
    if (!source) {
        engine::Log::Error("Null Object: no sound player on " + Owner()->Name + " for " + clip.Name);
        return;
    }
    source->PlayOneShot(clip, 1.0f);
}

void AudioManager::PlayRightClickSFX() { Play(RightClickSFX, true); }
void AudioManager::PlayWrongClickSFX() { Play(WrongClickSFX, true); }
void AudioManager::PlayCountDownSFX() { Play(CountDownSFX, true); }
void AudioManager::PlayFocusModeActiveClickSFX() { Play(FocusModeSFX, true); }
void AudioManager::PlayMagErrorClickSFX() { Play(MagErrorSFX, true); }
// The sound toggle plays this before the switch changes, so turning sound off is heard too.
void AudioManager::PlayRightClickSFXWithoutCheck() { Play(RightClickSFX, false); }
void AudioManager::PlayCorrectEndSFX() { Play(CorrectEndSFX, true); }
void AudioManager::PlayWrongEndSFX() { Play(WrongEndSFX, true); }
void AudioManager::PlayParticlesSFX() { Play(ParticlesSFX, true); }

void AudioManager::UseStandardClips() {
    auto clip = [](const char* name, engine::Cue cue) { return engine::SoundClip{name, static_cast<int>(cue)}; };
    RightClickSFX = clip("RightClickSFX", engine::Cue::RightTap);
    WrongClickSFX = clip("WrongClickSFX", engine::Cue::WrongTap);
    MagErrorSFX = clip("MagErrorSFX", engine::Cue::LensError);
    CountDownSFX = clip("CountDownSFX", engine::Cue::Countdown);
    FocusModeSFX = clip("FocusModeSFX", engine::Cue::FocusMode);
    WrongEndSFX = clip("WrongEndSFX", engine::Cue::BadEnd);
    CorrectEndSFX = clip("CorrectEndSFX", engine::Cue::GoodEnd);
    ParticlesSFX = clip("ParticlesSFX", engine::Cue::Highscore);
}

} // namespace quorrel
