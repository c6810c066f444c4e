// Level music that swaps the background clip and puts the standard music back when the level goes away,
// and the sound helper that animation events call.
#include "engine/res/resources.h"
#include "flow/music_manager.h"
#include "game/commands/sound_commands.h"
#include "unit/game_commands/commands_fixture.h"

namespace lk::game::test {
namespace {

using K = RecordingMixer::Kind;

TEST_F(CommandsTest, ChangeBGMusicSwapsOnceAndRestoresWhenTheLevelGoes) {
  MakeFacade();
  auto levelClip = Resources::Global().LoadClip("Audios/level");
  auto* first = Add<ChangeBGMusic>();
  first->soundClip = levelClip;
  auto sameName = std::make_shared<AudioClip>();  // another clip object with the same name
  sameName->SetName("level");
  auto* second = Add<ChangeBGMusic>();
  second->soundClip = sameName;
  Probe* after = AddAfter();
  Run();
  EXPECT_EQ(after->entered, 1);
  EXPECT_EQ(bgAC->clip(), levelClip);
  EXPECT_EQ(mixer.Count(K::Channel, "level"), 1);  // the second did not restart it
  EXPECT_TRUE(bgAC->isPlaying());

  scene.Destroy(level);
  Frames(1);
  ASSERT_NE(bgAC->clip(), nullptr);
  EXPECT_EQ(bgAC->clip()->Name(), "home");
  EXPECT_EQ(mixer.Count(K::Channel, "home"), 2);  // one restore for each command with needRevert
  EXPECT_TRUE(bgAC->isPlaying());
}

TEST_F(CommandsTest, ChangeBGMusicRestoresEvenIfItNeverRanUnlessTold) {
  MakeFacade();
  GameObject* levelA = scene.CreateObject("LevelA");
  auto* neverRan = levelA->AddComponent<ChangeBGMusic>();
  neverRan->soundClip = Resources::Global().LoadClip("Audios/level");
  scene.Destroy(levelA);
  Frames(1);
  EXPECT_EQ(mixer.Count(K::Channel, "home"), 1);

  // Without needRevert the level's music outlives the level.
  auto* keep = Add<ChangeBGMusic>();
  keep->soundClip = Resources::Global().LoadClip("Audios/level");
  keep->needRevert = false;
  Run();
  scene.Destroy(level);
  Frames(1);
  EXPECT_EQ(bgAC->clip()->Name(), "level");
  EXPECT_EQ(mixer.Count(K::Channel, "home"), 1);
}

TEST_F(CommandsTest, ChangeBGMusicWaitsWhileTheSourceHasNoClip) {
  MakeFacade();
  bgAC->SetClip(nullptr);
  auto* c = Add<ChangeBGMusic>();
  c->soundClip = Resources::Global().LoadClip("Audios/level");
  c->needRevert = false;
  Run();
  EXPECT_TRUE(WaitsAt(0));
  EXPECT_EQ(bgAC->clip(), nullptr);
}

TEST_F(CommandsTest, PlaySoundByAniPlaysAtTheVolumeAfterTheWrittenDelay) {
  MakeFacade(0.3f);
  auto* helper = level->AddComponent<PlaySoundByAni>();
  helper->PlaySoundByIE("door-0");
  EXPECT_TRUE(Effects().empty());
  Frames(1);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"door@0.30"}));

  mixer.ClearCalls();
  helper->PlaySoundByIE("door-1.5");
  Frames(14);
  EXPECT_TRUE(Effects().empty());
  Frames(2);
  EXPECT_EQ(Effects().size(), 1u);

  mixer.ClearCalls();
  helper->PlaySoundByIE("door-1-2");  // the third part is ignored
  Frames(9);
  EXPECT_TRUE(Effects().empty());
  Frames(2);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"door@0.30"}));

  // Bad texts are logged before any wait and play nothing.
  mixer.ClearCalls();
  for (const char* bad : {"door", "door-soon", "door-", "door-1.5s", "door-inf"}) {
    SCOPED_TRACE(bad);
    log::ClearRecords();
    helper->PlaySoundByIE(bad);
    EXPECT_TRUE(log::Contains("PlaySoundByIE needs \"name-seconds\""));
  }
  helper->PlaySoundByIE("nothing-0");  // no such sound: nothing plays
  helper->PlaySoundByIE("../Audios/door-0");
  Frames(20);
  EXPECT_TRUE(Effects().empty());

  // The event form of PlaySound takes a clip's resource path; StopSound stops the music.
  helper->PlaySoundAtPath("Audios/door");
  EXPECT_EQ(level->SendMessage("PlaySound", "Audios/level"), 1);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"door@0.30", "level@0.30"}));
  MusicManager::Instance().PlayMusic(Resources::Global().LoadClip("Audios/bg"));
  EXPECT_EQ(level->SendMessage("StopSound"), 1);
  EXPECT_FALSE(MusicManager::Instance().IsMusicPlaying());
}

}  // namespace
}  // namespace lk::game::test
