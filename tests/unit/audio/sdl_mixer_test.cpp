/*
 * Runs the SDL mixer for real, with SDL's driver chosen through an environment variable: a name
 * that does not exist shows the failure to open, and the dummy driver plays without sound
 * hardware. The fixture writes small WAV files into a temp folder and wraps them as clips. Sounds
 * here end in real time, so the test polls with a time limit where the recording mixer would be
 * stepped.
 */
#include "engine/backend/sdl/sdl_mixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/log.h"
#include "support/temp_folder.h"

namespace lk {
namespace {
namespace fs = std::filesystem;

// A mono 16-bit tone of the given length.
void WriteWav(const fs::path& file, double seconds) {
  const uint32_t rate = 22050;
  const uint32_t samples = static_cast<uint32_t>(rate * seconds);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the data
  // header make 36, plus two bytes a sample. For 0.1 s that is 2205 samples, so 36 + 4410 = 4446.
  u32(36 + samples * 2);
  out << "WAVEfmt ";
  // The fmt chunk holds 16 bytes: PCM, one channel, the sample rate, bytes per second, bytes per
  // sample and bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(samples * 2);
  for (uint32_t i = 0; i < samples; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
}

class SdlMixerTest : public ::testing::Test {
 protected:
  // The variable belongs to the whole process and would otherwise choose the driver for later
  // tests.
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
  // With a length of 0 no file is written, which gives a clip whose path leads nowhere.
  std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    auto c = std::make_shared<AudioClip>();
    c->SetName(name);
    c->SetPath("Audios/" + name);
    c->filePath = (dir / (name + ".wav")).string();
    if (seconds > 0) WriteWav(c->filePath, seconds);
    return c;
  }
  lk::test::TempFolder folder{"lk-audio"};
  // Initialized from the folder, so it must stay declared after it.
  fs::path dir{folder.Path()};
};

TEST_F(SdlMixerTest, NoDeviceGivesNoMixer) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(CreateSdlMixer(), nullptr);
}

TEST_F(SdlMixerTest, PlaysEffectsAndMusicOnTheDummyDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = CreateSdlMixer();
  if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
  auto beep = Clip("beep", 0.1);
  ChannelId a = mixer->PlayEffect(beep.get(), 0.5f);
  ASSERT_NE(a, kNoChannel);
  EXPECT_NEAR(beep->length, 0.1f, 0.01f);  // learnt when decoded
  EXPECT_TRUE(mixer->IsPlaying(a));
  ChannelId b = mixer->PlayOnChannel(beep.get(), 1.0f, true);
  EXPECT_NE(b, a);
  mixer->SetChannelVolume(b, 0.2f);
  // The effect ends by itself; the looping channel keeps going until stopped.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // The three seconds bound the wait for a 0.1 s sound, so a mixer that never ends it fails the
  // test instead of hanging it.
  while (mixer->IsPlaying(a) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(mixer->IsPlaying(a));
  EXPECT_TRUE(mixer->IsPlaying(b));
  mixer->Stop(b);
  EXPECT_FALSE(mixer->IsPlaying(b));
  mixer->Stop(b);  // twice is harmless

  mixer->PlayMusic(beep.get(), 0.7f, true);
  EXPECT_TRUE(mixer->IsMusicPlaying());
  mixer->SetMusicVolume(0.3f);
  mixer->StopMusic();
  EXPECT_FALSE(mixer->IsMusicPlaying());

  // Cleared so that the count below covers the two failed plays of the missing clip and nothing
  // older.
  log::ClearRecords();
  auto missing = Clip("missing", 0);
  EXPECT_EQ(mixer->PlayEffect(missing.get(), 1), kNoChannel);
  EXPECT_EQ(mixer->PlayEffect(missing.get(), 1), kNoChannel);
  EXPECT_EQ(log::Count("cannot open \"Audios/missing\""), 1);  // reported once per clip
  EXPECT_EQ(mixer->PlayEffect(nullptr, 1), kNoChannel);

  // The clip outlives the device; a later device decodes it again.
  mixer.reset();
  mixer = CreateSdlMixer();
  ASSERT_TRUE(mixer);
  EXPECT_NE(mixer->PlayEffect(beep.get(), 1), kNoChannel);
}

}  // namespace
}  // namespace lk
