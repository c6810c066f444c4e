// Set Audio Volume: the data flowchart turns the background-music source up and down with it.
#include "engine/audio/audio_source.h"
#include "engine/backend/headless/recording_mixer.h"
#include "flow/audio_commands.h"
#include "unit/flow/flow_fixture.h"

namespace lk::test {
namespace {

// Sets a source's volume from a variable while its clip is playing, and checks both the source and
// the mixer's channel.
TEST_F(FlowTest, SetAudioVolumeFollowsAVariableAndAPlayingClipHearsItAtOnce) {
  RecordingMixer mixer;
  SetMixer(&mixer);
  auto song = std::make_shared<AudioClip>();
  song->SetName("bg");
  GameObject* music = scene.CreateObject("BgMusic");
  auto* source = music->AddComponent<AudioSource>();
  source->SetClip(song);
  source->SetLoop(true);
  source->SetPlayOnAwake(false);
  // The source must be playing before the block runs, because the test expects the change to reach
  // a channel that is already in use.
  source->Play();
  fc->AddVariable("BGVolume", 0.2f);

  Block* b = fc->CreateBlock("Volume_Changed");
  auto* set = fc->AddCommand<SetAudioVolume>(b);
  set->audioSource = Ref<AudioSource>(source);
  // Bound by key, so the command takes whatever BGVolume holds when it runs, here 0.2.
  set->volume = FloatData::Var("BGVolume");
  fc->AddCommand<SetAudioVolume>(b);  // no source: logged, goes on
  AddProbe(b, "end");
  fc->ExecuteBlock(b);

  EXPECT_FLOAT_EQ(source->volume(), 0.2f);
  // Exactly one call for two commands: the one without a source logs and changes no channel.
  EXPECT_EQ(mixer.Count(RecordingMixer::Kind::ChannelVolume), 1);
  EXPECT_EQ(Trace(), T({"end"}));
  EXPECT_TRUE(log::Contains("no audio source to set"));
  // A bound value is shown as its key in braces, not as the number it holds at the moment.
  EXPECT_EQ(set->GetSummary(), "BgMusic: {BGVolume}");
  // This command is added after the block has finished and is never run; only its summary is asked
  // for.
  EXPECT_EQ(fc->AddCommand<SetAudioVolume>(b)->GetSummary(), "Error: No audio source selected");
  // Stopped while the recording mixer is still installed and alive, since the mixer is a local of
  // this test.
  source->Stop();
  SetMixer(nullptr);
}

}  // namespace
}  // namespace lk::test
