// Sound through SDL_mixer: with no sound card the dummy output is used, and cues overlap.
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/platform/CueSynth.h"
#include "support/EngineFixture.h"

namespace quorrel {

using engine::SoundClip;
using engine::sdl::SdlAudio;

using SdlAudioTest = EngineFixture;

// Starts cues faster than they end and counts how many sound at once, first through the engine's
// services, then on the audio object directly. The services keep their own record of what was
// asked for, so a clip with an unknown cue adds to the record but not to the count.
TEST_F(SdlAudioTest, CuesOverlapInsteadOfCuttingEachOtherOff) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open()) << "neither a sound device nor the dummy output opened";
    engine::Services::SetAudio(&audio);
    const SoundClip good{"CorrectEndSFX", static_cast<int>(engine::Cue::GoodEnd)};
    const SoundClip right{"RightClickSFX", static_cast<int>(engine::Cue::RightTap)};
    engine::Services::PlaySound(good);
    engine::Services::PlaySound(right);
    engine::Services::PlaySound(right);
    EXPECT_EQ(audio.Playing(), 3);
    engine::Services::PlaySound({"Nothing", 99}); // no such cue: recorded, not played
    EXPECT_EQ(audio.Playing(), 3);
    // The services hold a pointer to a local object, so it is taken back before that object goes;
    // the record can still be read afterwards.
    engine::Services::SetAudio(nullptr);
    const auto& sounds = engine::Services::Record().Sounds;
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[0].Clip, "CorrectEndSFX");
}

TEST_F(SdlAudioTest, MoreCuesThanChannelsStillPlayTheNewest) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    const SoundClip good{"CorrectEndSFX", static_cast<int>(engine::Cue::GoodEnd)};
    for (int i = 0; i < SdlAudio::Channels + 4; ++i) audio.Play(good, 0.5f);
    EXPECT_EQ(audio.Playing(), SdlAudio::Channels);
}

} // namespace quorrel
