// Press gestures on interface elements (hold-to-repeat, long press versus tap) against the game clock,
// and the tap feedback following the touch.
#include <gtest/gtest.h>

#include <fstream>

#include "app/register_all.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/res/scene_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "flow/flowchart.h"
#include "game/screen/click_anim.h"
#include "game/screen/continue_click_down_event_trigger.h"
#include "game/screen/long_press_or_click_event_trigger.h"

namespace lk::game {
namespace {

// Frames of 1/64 s, so that thresholds of whole frames are exact in binary.
constexpr float kDt = 1.0f / 64;

// Puts one button on a 640 x 1136 screen and feeds pointer actions straight to the event system.
// Down(), Up() and Move() take no time; the clock advances in Frames() alone, so a test decides
// exactly how many frames a press lasts.
class GesturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::RegisterAllTypes();
    SetScreenSize(640, 1136);
    GameObject* ui = scene.CreateObject("UICanvas");
    ui->AddComponent<Canvas>();
    button = scene.CreateObject("Button", ui->transform());
    RectTransform* rt = EnsureRectTransform(button);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->SetSizeDelta({200, 200});
    rt->SetAnchoredPosition({320, 568});
    button->AddComponent<Image>();
    loop.AddSystem(&events);
    // Gives the new objects one frame before the first pointer action arrives.
    loop.Step(kDt);
  }
  // The screen size is global and would otherwise carry over into the next test.
  void TearDown() override { ResetScreen(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Step(kDt);
  }
  void Down() { events.Process(scene, {PointerAction::Down, kOn}); }
  void Up(Vec2 at = kOn) { events.Process(scene, {PointerAction::Up, at}); }
  void Move(Vec2 to) { events.Process(scene, {PointerAction::Move, to}); }

  static constexpr Vec2 kOn{320, 568};
  // 280 to the left of the button's position, more than its width of 200, so this point is off the
  // button.
  static constexpr Vec2 kOff{40, 40};
  Scene scene;
  FrameLoop loop{scene};
  EventSystem events;
  GameObject* button = nullptr;
};

TEST_F(GesturesTest, HoldRepeatsEveryFrameOnlyOnceTheHoldExceedsTheThreshold) {
  auto* t = button->AddComponent<ContinueClickDownEventTrigger>();
  t->durationThreshold = 8 * kDt;
  int repeats = 0, clicks = 0;
  t->continuePressListeners().Add([&] { ++repeats; });
  t->clickListeners().Add([&] { ++clicks; });
  Down();
  Frames(8);  // held exactly the threshold: nothing yet
  EXPECT_EQ(repeats, 0);
  Frames(1);
  EXPECT_EQ(repeats, 1);
  Frames(5);
  // Frames 9 to 14 of the hold, one repeat in each.
  EXPECT_EQ(repeats, 6);
  Up();
  Frames(5);
  EXPECT_EQ(repeats, 6);
  EXPECT_EQ(clicks, 0);  // a hold that repeated is no click
}

TEST_F(GesturesTest, AShortTapOnAHoldControlRepeatsNothingAndIsAClick) {
  auto* t = button->AddComponent<ContinueClickDownEventTrigger>();
  int repeats = 0, clicks = 0;
  t->continuePressListeners().Add([&] { ++repeats; });
  t->clickListeners().Add([&] { ++clicks; });
  Down();
  Frames(5);  // 0.078 s, under the default 0.1 s
  Up();
  // With the 5 frames before the release this is well past 0.1 s, so a hold that went on after
  // Up() would show up as repeats.
  Frames(20);
  EXPECT_EQ(repeats, 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GesturesTest, SlidingOffEndsTheHoldUnlessPointerExitIsOff) {
  auto* t = button->AddComponent<ContinueClickDownEventTrigger>();
  int repeats = 0;
  t->continuePressListeners().Add([&] { ++repeats; });
  Down();
  // The default 0.1 s is 6.4 frames, so frame 7 is the first to exceed it and frames 7 to 10
  // repeat.
  Frames(10);
  const int before = repeats;
  EXPECT_GT(before, 0);
  Move(kOff);
  Frames(10);
  EXPECT_EQ(repeats, before);
  Up(kOff);

  // Changed between two presses on the same component, so the second press also shows that the
  // first left nothing behind.
  t->EnablePointerExit = false;
  repeats = 0;
  Down();
  Frames(10);
  Move(kOff);
  Frames(10);
  EXPECT_EQ(repeats, 14);  // the stream goes on off the element: frames 7 to 20 of the hold
  Up(kOff);
  // The release happens off the button and must still reach the trigger, or the repeats would
  // never end.
  Frames(3);
  EXPECT_EQ(repeats, 14);
}

TEST_F(GesturesTest, ALongPressFiresOnceAndSwallowsTheClick) {
  auto* t = button->AddComponent<LongPressOrClickEventTrigger>();
  int longs = 0, clicks = 0;
  t->longPressListeners().Add([&] { ++longs; });
  t->clickListeners().Add([&] { ++clicks; });
  Down();
  Frames(64);  // exactly the 1 s threshold
  EXPECT_EQ(longs, 0);
  // The hold must be longer than the threshold, not equal to it, so the 65th frame fires.
  Frames(1);
  EXPECT_EQ(longs, 1);
  Frames(64 * 2);  // held 3 s in all
  EXPECT_EQ(longs, 1);
  Up();
  EXPECT_EQ(clicks, 0);

  // A tap under the threshold is a click and no long press.
  Down();
  Frames(30);
  Up();
  // 30 + 80 frames are more than the 64 of the threshold, so a timer still running after the
  // release would have fired by now.
  Frames(80);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(longs, 1);
}

TEST_F(GesturesTest, SlidingOffAndBackDoesNotRestartTheLongPressTimer) {
  auto* t = button->AddComponent<LongPressOrClickEventTrigger>();
  int longs = 0, clicks = 0;
  t->longPressListeners().Add([&] { ++longs; });
  t->clickListeners().Add([&] { ++clicks; });
  Down();
  Frames(30);
  Move(kOff);
  Frames(5);
  Move(kOn);
  // 120 frames are about 1.9 s after coming back and 2.4 s after the press. Either a resumed or a
  // restarted timer would have fired, so leaving the button ends the long press for good.
  Frames(120);
  EXPECT_EQ(longs, 0);
  Up();
  EXPECT_EQ(clicks, 0);  // moved past the drag threshold: no tap either
  // The next press times afresh.
  Down();
  Frames(65);
  EXPECT_EQ(longs, 1);
  Up();
}

TEST_F(GesturesTest, TheGameClockTimesPressesSoAFrozenGameHoldsNoRepeat) {
  auto* t = button->AddComponent<LongPressOrClickEventTrigger>();
  int longs = 0;
  t->longPressListeners().Add([&] { ++longs; });
  scene.clock().SetTimeScale(0);
  Down();
  Frames(200);
  EXPECT_EQ(longs, 0);
  scene.clock().SetTimeScale(1);
  // The button is still held from before. The 200 frozen frames add nothing, so the full second
  // has to pass now: 64 frames reach it and the 65th exceeds it.
  Frames(65);
  EXPECT_EQ(longs, 1);
}

TEST_F(GesturesTest, TheTapFeedbackMovesToEachTouchAndRestartsItsAnimation) {
  GameObject* camObject = scene.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  Camera* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 5.68f;
  // An off-centre camera makes its position matter. The view is 11.36 units high over 1136 pixels,
  // 100 pixels to a unit, so a touch at x = 100 lands at 1 + (100 - 320) / 100 = -1.2.
  camObject->transform()->SetPosition({1, -0.98f, -10});
  GameObject* ring = scene.CreateObject("ClickAni");
  Animator* animator = ring->AddComponent<Animator>();
  AnimatorState state;
  state.name = ClickAnim::kState;
  state.clip = std::make_shared<AnimationClip>();
  state.clip->length = 0.3f;
  animator->AddState(state);
  ClickAnim* click = ring->AddComponent<ClickAnim>();
  click->animator = animator;

  click->UpdateClickAni();  // no touch this frame: stays
  EXPECT_EQ(ring->transform()->position(), Vec3{});
  // The update is called by hand right after the press, with no frame between, so it sees the
  // touch as new and the animation time is still exactly 0.
  events.Process(scene, {PointerAction::Down, {100, 900}});
  click->UpdateClickAni();
  const Vec2 expect = cam->ScreenToWorld({100, 900});
  EXPECT_EQ(ring->transform()->position(), (Vec3{expect.x, expect.y, 0}));
  EXPECT_TRUE(animator->IsInState(ClickAnim::kState));
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);

  // Played on past its end, a new touch starts it again from the beginning.
  Frames(30);
  // 30 frames are about 0.47 s, past the clip's 0.3 s.
  EXPECT_GE(animator->normalizedTime(), 1);
  // The finger has to lift first, so that the next Down is a new touch.
  events.Process(scene, {PointerAction::Up, {100, 900}});
  events.Process(scene, {PointerAction::Down, {500, 200}});
  click->UpdateClickAni();
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
  EXPECT_NEAR(ring->transform()->position().x, cam->ScreenToWorld({500, 200}).x, 1e-5f);
}

}  // namespace
}  // namespace lk::game

namespace lk::game {
namespace {

// A level's own data: a world object told apart by a tap or a long press, each starting a flowchart block.
TEST(GesturesInLevelDataTest, ATapAndALongPressOnASceneObjectStartTheirOwnBlocks) {
  app::RegisterAllTypes();
  SetScreenSize(640, 1136);
  const std::string file = ::testing::TempDir() + "/gesture_level.json";
  // The stream is a temporary that is closed at the end of this statement, so the file is complete
  // before it is loaded. The listeners are plain data: each names a target object, a method and
  // the block to start.
  std::ofstream(file) << R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "transform": { "position": [0, 0, -10] },
      "components": [ { "type": "Camera", "orthographicSize": 5.68 } ] },
    { "name": "Level", "components": [ { "type": "Flowchart",
        "variables": [ { "key": "Taps", "type": "integer", "value": 0 },
                       { "key": "Held", "type": "integer", "value": 0 } ],
        "blocks": [
          { "name": "Tap", "commands": [ { "type": "SetVariable", "variable": "Taps", "operator": "+=", "value": 1 } ] },
          { "name": "Hold", "commands": [ { "type": "SetVariable", "variable": "Held", "operator": "+=", "value": 1 } ] } ] } ] },
    { "name": "Bell", "components": [
        { "type": "BoxCollider2D", "size": [2, 2], "isTrigger": true },
        { "type": "LongPressOrClickEventTrigger", "durationThreshold": 0.5,
          "onClick": [ { "target": "Level", "method": "StartBlock", "argument": "Tap" } ],
          "onLongPress": [ { "target": "Level", "method": "StartBlock", "argument": "Hold" } ] } ] } ] })";
  Scene scene;
  scene.MakeCurrent();
  std::string error;
  ASSERT_TRUE(LoadSceneFile(file, scene, &error)) << error;
  FrameLoop loop{scene};
  EventSystem events;
  loop.AddSystem(&events);
  loop.Step(kDt);
  const Vec2 bell{320, 568};  // the screen's centre, where the camera looks
  Flowchart* fc = scene.Find("Level")->GetComponent<Flowchart>();
  events.Process(scene, {PointerAction::Down, bell});
  // 5 frames are 0.078 s, well under this object's own threshold of 0.5 s.
  for (int i = 0; i < 5; ++i) loop.Step(kDt);
  events.Process(scene, {PointerAction::Up, bell});
  loop.Step(kDt);
  EXPECT_EQ(fc->GetIntegerVariable("Taps"), 1);
  EXPECT_EQ(fc->GetIntegerVariable("Held"), 0);
  events.Process(scene, {PointerAction::Down, bell});
  // A full second, twice the threshold: the long press still counts once, and the release after it
  // adds no tap.
  for (int i = 0; i < 64; ++i) loop.Step(kDt);
  events.Process(scene, {PointerAction::Up, bell});
  loop.Step(kDt);
  EXPECT_EQ(fc->GetIntegerVariable("Taps"), 1);
  EXPECT_EQ(fc->GetIntegerVariable("Held"), 1);
  // There is no fixture here, so the test puts the screen size back itself.
  ResetScreen();
}

}  // namespace
}  // namespace lk::game
