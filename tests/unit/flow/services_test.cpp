// The tween command base on the tween engine, and the sound commands on the mixer.
#include "engine/backend/headless/recording_mixer.h"
#include "flow/audio_commands.h"
#include "flow/music_manager.h"
#include "flow/tween_command.h"
#include "unit/flow/flow_fixture.h"

namespace lk::test {
namespace {

/// Moves its target to a point: the smallest tween command.
class MoveToPoint : public TweenCommand {
 public:
  // Set directly by the tests; neither this nor the flag below is registered in Reflect, which
  // adds only the base command's fields.
  Vec3 to{};
  bool startNothing = false;
  static void Reflect(TypeBuilder<MoveToPoint>& t) { t.Base<TweenCommand>(); }

 protected:
  // Called with the target already found and a definition already prepared. An empty handle means
  // that no tween was started, and the block must then go on instead of waiting for a completion
  // that will not come.
  TweenHandle DoTween(GameObject* target, TweenDef def) override {
    if (startNothing) return {};
    // Has to come before the last line, which moves def away.
    ApplyDurationMode(def);
    return Tweens().MoveTo(target, to, std::move(def));
  }
};

// Gives the flowchart tests a tween manager and one object to move. MoveToPoint is registered
// first because the tests add it to blocks as a command.
class TweenCommandTest : public FlowTest {
 protected:
  void SetUp() override {
    RegisterCommand<MoveToPoint>("TestMoveToPoint", "Tween", "Move To Point");
    // As a system of the loop, the manager advances whenever a test runs frames; no test updates
    // it directly.
    loop.AddSystem(&tweens);
    tweens.MakeCurrent();
    box = scene.CreateObject("Box");
  }
  // Adds a move of the shared box with a literal duration in seconds. The command is returned so
  // that a test can change its target or flags before the block runs.
  MoveToPoint* AddMove(Block* b, Vec3 to, float seconds) {
    auto* m = fc->AddCommand<MoveToPoint>(b);
    m->targetObject = ObjectData(Ref<GameObject>(box));
    m->to = to;
    m->duration = FloatData(seconds);
    return m;
  }
  TweenManager tweens;
  GameObject* box = nullptr;
};

// The frame counts in these tests fit a step of about 0.1 s: a 0.3 s move is unfinished after two
// frames and done after four.
TEST_F(TweenCommandTest, WaitsForItsTweenOrGoesOnAtOnce) {
  Block* b = fc->CreateBlock("Main");
  AddMove(b, {1, 0, 0}, 0.3f);
  AddProbe(b, "after");
  fc->ExecuteBlock(b);
  EXPECT_TRUE(Trace().empty());
  Frames(2);
  EXPECT_TRUE(Trace().empty());
  Frames(2);
  EXPECT_EQ(Trace(), T({"after"}));
  EXPECT_EQ(box->transform()->position(), (Vec3{1, 0, 0}));

  Trace().clear();
  // The same command is changed and run again, this time without waiting.
  static_cast<MoveToPoint*>(b->CommandAt(0))->waitUntilFinished = false;
  static_cast<MoveToPoint*>(b->CommandAt(0))->to = {2, 0, 0};
  fc->ExecuteBlock(b);
  // No frame has run since ExecuteBlock, so the probe was reached inside that call while the tween
  // was still on its way.
  EXPECT_EQ(Trace(), T({"after"}));
  EXPECT_TRUE(tweens.IsTweening(TweenQuery(box)));
}

// Three runs of one block: the target found by name, the name not found, and a target whose tween
// does not start. The probe must be reached in all of them.
TEST_F(TweenCommandTest, FindsItsTargetByNameAndGoesOnWithoutOne) {
  Block* b = fc->CreateBlock("Main");
  MoveToPoint* m = AddMove(b, {0, 5, 0}, 0.1f);
  // With the direct reference emptied, only the name is left to find the box.
  m->targetObject = ObjectData();
  m->targetObjectName = StringData(std::string("Box"));
  AddProbe(b, "after");
  fc->ExecuteBlock(b);
  EXPECT_EQ(m->targetObject.value.Get(), box);  // stored as the target
  Frames(2);
  EXPECT_EQ(Trace(), T({"after"}));

  Trace().clear();
  box->SetActive(false);  // found among active objects only
  fc->ExecuteBlock(b);
  EXPECT_EQ(Trace(), T({"after"}));
  // The target stored by the first run does not survive: the lookup is made again and its empty
  // result replaces the earlier one.
  EXPECT_EQ(m->targetObject.value.Get(), nullptr);
  EXPECT_EQ(tweens.Count(), 0);

  Trace().clear();
  box->SetActive(true);
  m->startNothing = true;  // a tween that cannot start must not leave the block waiting
  fc->ExecuteBlock(b);
  EXPECT_EQ(Trace(), T({"after"}));
}

// The first move would last 10 s, so after one frame it is far from its end. A command with
// stopPreviousTweens then takes over the same box.
TEST_F(TweenCommandTest, StopPreviousTweensFinishesThem) {
  Block* first = fc->CreateBlock("First");
  AddMove(first, {4, 0, 0}, 10)->waitUntilFinished = false;
  Block* second = fc->CreateBlock("Second");
  MoveToPoint* m = AddMove(second, {0, 1, 0}, 0.1f);
  m->stopPreviousTweens = true;
  fc->ExecuteBlock(first);
  Frames(1);
  fc->ExecuteBlock(second);
  // Checked before any further frame: x is already 4 when the second block has only just started.
  EXPECT_FLOAT_EQ(box->transform()->position().x, 4);  // the long move jumped to its end
  Frames(2);
  EXPECT_FALSE(second->IsRunning());
  EXPECT_NEAR(box->transform()->position().y, 1, 1e-4f);
}

TEST_F(TweenCommandTest, OnlyItsOwnCompletionContinuesIt) {
  // Two commands on the same object, in two blocks: a short tween's completion reaches both by message.
  Block* slow = fc->CreateBlock("Slow");
  AddMove(slow, {0, 0, 3}, 1.0f);
  AddProbe(slow, "slow done");
  GameObject* other = scene.CreateObject("Other");
  Block* quick = fc->CreateBlock("Quick");
  MoveToPoint* q = AddMove(quick, {1, 1, 0}, 0.1f);
  // The quick tween moves another object, so the two tweens do not affect each other and only the
  // completion messages could mix them up.
  q->targetObject = ObjectData(Ref<GameObject>(other));
  AddProbe(quick, "quick done");
  fc->ExecuteBlock(slow);
  fc->ExecuteBlock(quick);
  // Two frames complete the 0.1 s tween but not the 1 s one, whose command must ignore the other's
  // completion.
  Frames(2);
  EXPECT_EQ(Trace(), T({"quick done"}));
  EXPECT_TRUE(slow->IsRunning());
  // Eleven frames in all, enough for the slow tween to end as well.
  Frames(9);
  EXPECT_EQ(Trace(), T({"quick done", "slow done"}));
}

// Stopping a block leaves its tween running, so a completion can arrive while the same command is
// already waiting for a newer tween. It must not be taken for the newer one's.
TEST_F(TweenCommandTest, ALateCompletionDoesNotMoveARestartedBlock) {
  Block* b = fc->CreateBlock("Main");
  MoveToPoint* m = AddMove(b, {1, 0, 0}, 0.15f);
  AddProbe(b, "after");
  fc->ExecuteBlock(b);
  fc->StopBlock(b);
  // The second run uses the new duration, since the value is read when the command executes.
  m->duration = FloatData(1.0f);
  fc->ExecuteBlock(b);  // the first tween still runs and completes first
  // Three frames are enough for the 0.15 s tween and too few for the 1 s one, so the only
  // completion so far is the old one.
  Frames(3);
  EXPECT_TRUE(Trace().empty());
  EXPECT_TRUE(b->IsRunning());
  EXPECT_EQ(m->GetSummary(), "Box");
}

// Runs five sound commands in one block and compares them with the calls the mixer recorded.
TEST_F(FlowTest, SoundCommandsPlayThroughTheMusicManager) {
  RecordingMixer mixer;
  // The mixer is a local object, so it must be taken out again before the test returns.
  SetMixer(&mixer);
  auto clip = std::make_shared<AudioClip>();
  clip->SetName("Get");
  auto song = std::make_shared<AudioClip>();
  song->SetName("bg");
  fc->AddVariable("Volume", 0.4f);

  Block* b = fc->CreateBlock("Main");
  auto* sound = fc->AddCommand<PlaySound>(b);
  sound->soundClip = AudioClipData(clip);
  sound->volume = FloatData::Var("Volume");
  fc->AddCommand<PlayMusic>(b)->musicClip = AudioClipData(song);
  fc->AddCommand<SetMusicVolume>(b)->volume = FloatData(0.2f);
  fc->AddCommand<StopMusic>(b);
  fc->AddCommand<PlaySound>(b);  // no clip: logged, goes on
  AddProbe(b, "end");
  fc->ExecuteBlock(b);

  using K = RecordingMixer::Kind;
  // Five sound commands make four calls: the last PlaySound has no clip and never reaches the
  // mixer. The assert protects the indexing below.
  ASSERT_EQ(mixer.Calls().size(), 4u);
  EXPECT_EQ(mixer.Calls()[0].kind, K::Effect);
  EXPECT_EQ(mixer.Calls()[0].clip, "Get");
  // The volume came through the bound variable, not from a literal on the command.
  EXPECT_FLOAT_EQ(mixer.Calls()[0].volume, 0.4f);
  EXPECT_EQ(mixer.Calls()[1].kind, K::Music);
  EXPECT_TRUE(mixer.Calls()[1].loop);
  EXPECT_EQ(mixer.Calls()[2].kind, K::MusicVolume);
  EXPECT_FLOAT_EQ(MusicManager::Instance().MusicVolume(), 0.2f);
  EXPECT_EQ(mixer.Calls()[3].kind, K::StopMusic);
  EXPECT_EQ(MusicManager::Instance().CurrentMusic(), nullptr);
  EXPECT_EQ(Trace(), T({"end"}));
  EXPECT_TRUE(log::Contains("no clip to play"));
  // The music manager is a single shared instance, so the volume is put back for the tests that
  // follow.
  MusicManager::Instance().SetMusicVolume(1);
  SetMixer(nullptr);
}

// Clearing the scene stops the music, forgets the clip and puts the volume back from 0.3 to 1.
TEST_F(FlowTest, MusicGoesWithTheSceneThatStartedIt) {
  RecordingMixer mixer;
  SetMixer(&mixer);
  auto song = std::make_shared<AudioClip>();
  song->SetName("bg");
  MusicManager& music = MusicManager::Instance();
  music.SetMusicVolume(0.3f);
  music.PlayMusic(song);
  ASSERT_TRUE(music.IsMusicPlaying());
  scene.Clear();
  EXPECT_FALSE(music.IsMusicPlaying());
  EXPECT_EQ(music.CurrentMusic(), nullptr);
  EXPECT_FLOAT_EQ(music.MusicVolume(), 1.0f);
  // With no music of its own the manager leaves the mixer alone on the next unload.
  const size_t calls = mixer.Calls().size();
  scene.Clear();
  EXPECT_EQ(mixer.Calls().size(), calls);
  SetMixer(nullptr);
}

// A window's sound device opens after its first frame: music started before it, on the silent mixer, starts
// again on the device, with its volume and looping.
TEST_F(FlowTest, MusicStartedBeforeTheDeviceOpenedPlaysOnIt) {
  SetMixer(nullptr);
  auto song = std::make_shared<AudioClip>();
  song->SetName("bg");
  MusicManager& music = MusicManager::Instance();
  music.SetMusicVolume(0.3f);
  // The second argument turns looping off, so the replay has to carry over a value that differs
  // from the looping PlayMusic command.
  music.PlayMusic(song, false);
  RecordingMixer mixer;
  SetMixer(&mixer);
  music.ReplayOnCurrentMixer();
  // One call only: the volume and the looping arrive with the music call itself, not as calls of
  // their own.
  ASSERT_EQ(mixer.Calls().size(), 1u);
  EXPECT_EQ(mixer.Calls()[0].kind, RecordingMixer::Kind::Music);
  EXPECT_EQ(mixer.Calls()[0].clip, "bg");
  EXPECT_FALSE(mixer.Calls()[0].loop);
  EXPECT_FLOAT_EQ(mixer.Calls()[0].volume, 0.3f);
  music.StopMusic();
  music.ReplayOnCurrentMixer();
  // The two calls are the earlier replay and the stop; the second replay added none.
  EXPECT_EQ(mixer.Calls().size(), 2u) << "stopped music is not played again";
  music.SetMusicVolume(1);
  SetMixer(nullptr);
}

}  // namespace
}  // namespace lk::test
