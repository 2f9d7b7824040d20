// The cue player: the sound switch silences every cue but the sound toggle's own, and a missing
// sound player is looked up again before each cue.
#include "support/EngineFixture.h"

#include "audio/AudioManager.h"
#include "engine/platform/CueSynth.h"
#include "stores/MyUtility.h"

#include <functional>
#include <set>
#include <string>

namespace quorrel {

using namespace engine;

namespace {

// Plays cues through an AudioManager in a one-object scene and reads back which clips reached the
// services' sound record. SetUp boots the scene, whose builder fills holder and audio, and runs
// one frame so that the manager is ready before a test calls it. Played lists the recorded clip
// names in order. The sound switch MyUtility::Sound is shared state, so tests that depend on it
// set it first.
class Cues : public EngineFixture {
protected:
    SceneObject* holder = nullptr;
    AudioManager* audio = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        World::Get().RegisterScene(0, "S", [this](World& w) {
            holder = w.CreateRoot("AudioManager");
            holder->AddComponent<SoundPlayer>();
            audio = holder->AddComponent<AudioManager>();
            audio->UseStandardClips();
        });
        FrameLoop::Boot(0);
        Frames(1); // Start finds the player
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (auto& s : Services::Record().Sounds) out.push_back(s.Clip);
        return out;
    }
};

struct Operation {
    std::function<void(AudioManager&)> play;
    const char* clip;
    bool needsSound;
};

// RightClickSFX appears twice: the ordinary cue obeys the sound switch, while the variant without
// the check must be heard even when sound is off.
const Operation operations[] = {
    {[](AudioManager& a) { a.PlayRightClickSFX(); }, "RightClickSFX", true},
    {[](AudioManager& a) { a.PlayWrongClickSFX(); }, "WrongClickSFX", true},
    {[](AudioManager& a) { a.PlayCountDownSFX(); }, "CountDownSFX", true},
    {[](AudioManager& a) { a.PlayFocusModeActiveClickSFX(); }, "FocusModeSFX", true},
    {[](AudioManager& a) { a.PlayMagErrorClickSFX(); }, "MagErrorSFX", true},
    {[](AudioManager& a) { a.PlayRightClickSFXWithoutCheck(); }, "RightClickSFX", false},
    {[](AudioManager& a) { a.PlayCorrectEndSFX(); }, "CorrectEndSFX", true},
    {[](AudioManager& a) { a.PlayWrongEndSFX(); }, "WrongEndSFX", true},
    {[](AudioManager& a) { a.PlayParticlesSFX(); }, "ParticlesSFX", true},
};

TEST_F(Cues, SoundOffSilencesEveryCueButTheSoundTogglesOwn) {
    for (bool sound : {true, false}) {
        MyUtility::Sound = sound;
        for (const auto& op : operations) {
            SCOPED_TRACE(std::string(op.clip) + (sound ? " with sound on" : " with sound off"));
            // Empties the record before each cue, so that Played shows this one alone.
            Services::ClearRecord();
            op.play(*audio);
            const bool heard = sound || !op.needsSound;
            EXPECT_EQ(Played(), heard ? std::vector<std::string>{op.clip} : std::vector<std::string>{});
        }
    }
}

// No frame runs between the calls, so all three cues fall in the same frame; none may replace or
// swallow another, not even the repeated one.
TEST_F(Cues, CuesInQuickSuccessionAllPlay) {
    MyUtility::Sound = true;
    audio->PlayRightClickSFX();
    audio->PlayRightClickSFX();
    audio->PlayWrongClickSFX();
    EXPECT_EQ(Played(), (std::vector<std::string>{"RightClickSFX", "RightClickSFX", "WrongClickSFX"}));
}

// Without a player the cue is dropped and "Null Object" is logged. Once a new player is added the
// next cue is heard without a frame in between, so the lookup must happen in the cue call and not
// in Start.
TEST_F(Cues, AMissingSoundPlayerIsLookedUpAgainBeforeEachCue) {
    MyUtility::Sound = true;
    World::Get().Destroy(holder->GetComponent<SoundPlayer>());
    // Lets the destruction take effect before the next cue.
    Frames(1);
    audio->PlayCountDownSFX();
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(Log::Contains("Null Object"));
    holder->AddComponent<SoundPlayer>();
    audio->PlayCountDownSFX();
    EXPECT_EQ(Played(), std::vector<std::string>{"CountDownSFX"});
}

TEST_F(Cues, TheStandardClipsAreTheEightCuesUnderTheirFieldNames) {
    const std::pair<const SoundClip*, const char*> clips[] = {
        {&audio->RightClickSFX, "RightClickSFX"}, {&audio->WrongClickSFX, "WrongClickSFX"},
        {&audio->MagErrorSFX, "MagErrorSFX"},     {&audio->CountDownSFX, "CountDownSFX"},
        {&audio->FocusModeSFX, "FocusModeSFX"},   {&audio->WrongEndSFX, "WrongEndSFX"},
        {&audio->CorrectEndSFX, "CorrectEndSFX"}, {&audio->ParticlesSFX, "ParticlesSFX"},
    };
    // A set drops duplicates, so its size matches CueCount only if no two clips share a cue.
    std::set<int> cues;
    for (auto& [clip, name] : clips) {
        EXPECT_EQ(clip->Name, name);
        EXPECT_NO_THROW(SynthesizeCue(static_cast<Cue>(clip->Cue))) << name;
        cues.insert(clip->Cue);
    }
    EXPECT_EQ(cues.size(), static_cast<std::size_t>(CueCount)) << "each clip its own cue";
    // These two are pinned by hand because the clip's name and the cue's name differ.
    EXPECT_EQ(audio->CountDownSFX.Cue, static_cast<int>(Cue::Countdown));
    EXPECT_EQ(audio->ParticlesSFX.Cue, static_cast<int>(Cue::Highscore));
}

} // namespace

} // namespace quorrel
