/*
 * Checks how an AudioSource turns its state (clip, volume, loop, mute, enabled, active) into mixer
 * calls. A RecordingMixer is installed as the global mixer; it logs the calls in order and keeps
 * its own clock, so a sound ends when a test advances that clock and no real time passes. Tests
 * act on the source, move the clock, then read both the source's playing state and the recorded
 * calls. The last test drives the mixer directly, with a frame loop moving its clock.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/register_types.h"
#include "engine/backend/headless/recording_mixer.h"
#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/res/object_loader.h"

namespace lk {
namespace {

using Kind = RecordingMixer::Kind;

// A length of 0 stands for a clip whose length is not known.
std::shared_ptr<AudioClip> Clip(const std::string& name, float length = 0) {
  auto c = std::make_shared<AudioClip>();
  c->SetName(name);
  c->length = length;
  return c;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAudioTypes();
    SetMixer(&mixer);
  }
  // The mixer is a member of the fixture, so the global pointer to it is dropped before it is
  // destroyed.
  void TearDown() override { SetMixer(nullptr); }
  // To test play on awake, pass active = false: the enable step then waits for a later
  // SetActive(true), when the flag and the clip are already set. With an active object the flag
  // comes too late to start anything here.
  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool playOnAwake, bool active = true) {
    GameObject* go = scene.CreateObject("Speaker");
    go->SetActive(active);
    auto* s = go->AddComponent<AudioSource>();  // added enabled: its enable step has run already
    s->SetPlayOnAwake(playOnAwake);
    s->SetClip(std::move(clip));
    return s;
  }
  RecordingMixer mixer;
  Scene scene;
};

TEST_F(AudioSourceTest, PlayStopAndPlayingStateFollowTheClipLength) {
  AudioSource* s = MakeSource(Clip("Door", 0.5f), false);
  EXPECT_FALSE(s->isPlaying());
  s->SetVolume(0.8f);
  s->Play();
  ASSERT_EQ(mixer.Count(Kind::Channel, "Door"), 1);
  EXPECT_FLOAT_EQ(mixer.Calls().back().volume, 0.8f);
  EXPECT_TRUE(s->isPlaying());
  mixer.Advance(0.4);
  EXPECT_TRUE(s->isPlaying());
  mixer.Advance(0.2);
  EXPECT_FALSE(s->isPlaying());  // a clip of 0.5 s has ended

  s->SetLoop(true);
  s->Play();
  // Ten seconds is twenty times the clip's length, so without the loop it would long have ended.
  mixer.Advance(10);
  EXPECT_TRUE(s->isPlaying());
  s->SetVolume(0.25f);  // follows at once
  EXPECT_FLOAT_EQ(mixer.ChannelVolume(mixer.Calls().back().channel), 0.25f);
  s->SetMute(true);
  // Muting reaches the playing channel as a volume of 0, and is the last call recorded.
  EXPECT_FLOAT_EQ(mixer.Calls().back().volume, 0.0f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // The first play ran out by itself and left no stop call, so the explicit Stop accounts for the
  // one recorded.
  EXPECT_EQ(mixer.Count(Kind::Stop, "Door"), 1);
}

TEST_F(AudioSourceTest, UnknownLengthCountsAsOneSecond) {
  AudioSource* s = MakeSource(Clip("Bell"), false);
  s->Play();
  mixer.Advance(0.9);
  EXPECT_TRUE(s->isPlaying());
  mixer.Advance(0.2);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisableFollowTheObject) {
  AudioSource* s = MakeSource(nullptr, true, false);
  s->SetClip(Clip("Bgm"));
  s->SetLoop(true);
  EXPECT_EQ(mixer.Count(Kind::Channel), 0);  // an inactive object plays nothing
  s->gameObject()->SetActive(true);
  EXPECT_EQ(mixer.Count(Kind::Channel, "Bgm"), 1);
  EXPECT_TRUE(s->isPlaying());
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->gameObject()->SetActive(true);  // each enable plays again
  EXPECT_EQ(mixer.Count(Kind::Channel, "Bgm"), 2);
  s->SetClip(Clip("Other"));  // a new clip stops the old one
  EXPECT_FALSE(s->isPlaying());
  s->SetEnabled(false);  // a disabled source cannot play
  s->Play();
  s->PlayOneShot(Clip("Click"));
  EXPECT_FALSE(s->isPlaying());
  // Both kinds are counted because Play goes to a channel and PlayOneShot is recorded as an
  // effect.
  EXPECT_EQ(mixer.Count(Kind::Channel, "Other") + mixer.Count(Kind::Effect), 0);
}

TEST_F(AudioSourceTest, NoClipIsSilenceWithoutErrors) {
  // Earlier tests may have left records, and the loop at the end looks at all of them.
  log::ClearRecords();
  AudioSource* s = MakeSource(nullptr, true);
  s->Play();
  s->PlayOneShot(nullptr);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(mixer.Count(Kind::Channel) + mixer.Count(Kind::Effect), 0);
  for (const auto& r : log::Records()) EXPECT_EQ(r.level, log::Level::Info) << r.message;
}

TEST_F(AudioSourceTest, OneShotsScaleTheVolumeAndStopWithTheSource) {
  AudioSource* s = MakeSource(Clip("Bgm"), false);
  s->SetVolume(0.5f);
  s->Play();
  auto click = Clip("Click", 2);
  s->PlayOneShot(click, 0.5f);
  s->PlayOneShot(click);
  ASSERT_EQ(mixer.Count(Kind::Effect, "Click"), 2);
  // Call 0 is the Bgm channel, so the shots are calls 1 and 2. The source's volume multiplies the
  // shot's scale: 0.5 * 0.5 = 0.25, and 0.5 for the shot given no scale.
  EXPECT_FLOAT_EQ(mixer.Calls()[1].volume, 0.25f);
  EXPECT_FLOAT_EQ(mixer.Calls()[2].volume, 0.5f);
  ChannelId shot = mixer.Calls()[2].channel;
  EXPECT_TRUE(s->isPlaying());  // one-shots leave the clip playing
  s->Stop();
  EXPECT_FALSE(mixer.IsPlaying(shot));
  // One stop for Bgm and one for each of the two clicks, which are still sounding because the
  // clock has not moved.
  EXPECT_EQ(mixer.Count(Kind::Stop), 3);
}

TEST_F(AudioSourceTest, ChannelsOfAnotherMixerAreNotMistakenForOurs) {
  AudioSource* s = MakeSource(Clip("Bgm"), false);
  s->SetLoop(true);
  s->Play();
  RecordingMixer other;
  // The source still holds a channel number from the first mixer. The new mixer could use the same
  // number for another sound, so the source must neither ask about it nor stop it there.
  SetMixer(&other);
  EXPECT_FALSE(s->isPlaying());
  s->Stop();
  EXPECT_EQ(other.Count(Kind::Stop), 0);
  SetMixer(nullptr);  // the null mixer plays nothing
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(&GetMixer(), &GetMixer());
}

TEST_F(AudioSourceTest, LoadsFromDataAndPlaysByName) {
  auto loaded = LoadObjectTree(Json::parse(R"({ "name": "S", "components": [
      { "type": "AudioSource", "volume": 0.3, "loop": true, "playOnAwake": false } ] })"),
                               "s.json");
  ASSERT_TRUE(loaded.root) << loaded.error;
  GameObject* go = scene.Instantiate(*loaded.root);
  auto* s = go->GetComponent<AudioSource>();
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(s->volume(), 0.3f);
  EXPECT_TRUE(s->loop());
  s->SetClip(Clip("Bgm"));
  // SendMessage finds the method by its registered name and returns 1 for the one component that
  // took it.
  EXPECT_EQ(go->SendMessage("Play"), 1);
  EXPECT_TRUE(s->isPlaying());
  go->SendMessage("Stop");
  EXPECT_FALSE(s->isPlaying());
}

TEST(RecordingMixerTest, MusicAndTheFrameClock) {
  RecordingMixer mixer;
  Scene scene;
  FrameLoop loop(scene);
  loop.AddSystem(&mixer);
  auto song = Clip("Song", 0.1f);
  mixer.PlayMusic(song.get(), 2.0f, false);  // volumes are clamped
  EXPECT_FLOAT_EQ(mixer.MusicVolume(), 1.0f);
  EXPECT_TRUE(mixer.IsMusicPlaying());
  scene.clock().SetTimeScale(0);  // sound runs on real time
  // Six frames of 0.02 s make 0.12 s, just past the song's 0.1 s, although game time stands still.
  loop.Run(6, 0.02f);
  EXPECT_FALSE(mixer.IsMusicPlaying());
  mixer.PlayMusic(song.get(), 0.5f, true);
  mixer.SetMusicVolume(0.1f);
  loop.Run(6, 0.02f);
  EXPECT_TRUE(mixer.IsMusicPlaying());
  EXPECT_EQ(mixer.MusicClip(), "Song");
  mixer.StopMusic();
  EXPECT_FALSE(mixer.IsMusicPlaying());
  EXPECT_EQ(mixer.Count(RecordingMixer::Kind::Music, "Song"), 2);
  // The volume passed to PlayMusic belongs to the Music call; the explicit SetMusicVolume is the
  // one counted here.
  EXPECT_EQ(mixer.Count(RecordingMixer::Kind::MusicVolume), 1);
}

}  // namespace
}  // namespace lk
