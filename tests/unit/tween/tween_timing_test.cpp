// Time in tweens: durations and speeds, delays, loops, pausing, stopping, time scale and callbacks.
#include <functional>

#include "tween_fixture.h"

namespace lk::test {
namespace {

TEST_F(TweenTest, MoveToGetsThereOnTimeAndEndsItsHandle) {
  GameObject* go = Make("Box", {1, 1, 0});
  // x runs from 1 to 5 and y from 1 to 3, so half the time gives (3, 2).
  TweenHandle h = tweens.MoveTo(go, {5, 3, 0}, Def(1.0f));
  ASSERT_TRUE(h);
  Frames(5);
  EXPECT_NEAR(go->transform()->position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(go->transform()->position().y, 2.0f, 1e-5f);
  EXPECT_TRUE(tweens.IsAlive(h));
  Frames(5);
  EXPECT_EQ(go->transform()->position(), (Vec3{5, 3, 0}));
  EXPECT_FALSE(tweens.IsAlive(h));
  EXPECT_FALSE(tweens.IsTweening(go));

  // The slot is reused, but the old handle stays dead.
  TweenHandle again = tweens.MoveBy(go, {1, 0, 0}, Def(0.5f));
  EXPECT_TRUE(tweens.IsAlive(again));
  EXPECT_FALSE(tweens.IsAlive(h));
}

TEST_F(TweenTest, SpeedGivesDurationFromDistance) {
  struct Case {
    // Every case is set up to last 0.5 s. The rotation covers 90 degrees at 180 per second, and
    // the scale covers 1 at 2 per second, so their speeds differ from the rest.
    const char* what;
    std::function<TweenHandle(GameObject*, TweenDef)> start;
    float speed;
  };
  // Each covers 5 units at 10 units per second: 0.5 s.
  const std::vector<Case> cases = {
      {"move",
       [&](GameObject* g, TweenDef d) {
         // The distance is the length of the whole vector: 3 and 4 give 5.
         return tweens.MoveTo(g, {3, 4, 0}, std::move(d));
       },
       10},
      {"move by",
       [&](GameObject* g, TweenDef d) {
         return tweens.MoveBy(g, {0, -5, 0}, std::move(d));
       },
       10},
      {"path",
       [&](GameObject* g, TweenDef d) {
         // The way from the object to the first point counts too: 2 units to (2, 0) and 3 up to
         // (2, 3). Without that first leg the tween would last 0.3 s and be gone before the check
         // at 0.45 s.
         d.pathCurved = false;
         return tweens.MoveAlongPath(g, std::vector<Vec3>{{2, 0, 0}, {2, 3, 0}}, std::move(d));
       },
       10},
      {"rotate",
       [&](GameObject* g, TweenDef d) {
         return tweens.RotateBy(g, {0, 0, 90}, std::move(d));
       },
       180},
      {"scale x",
       [&](GameObject* g, TweenDef d) {
         // Only the masked axis may count as distance. With the two 7s included it would be about
         // 8.5, and the tween would last over 4 s.
         d.axes = kAxisX;
         return tweens.ScaleTo(g, {2, 7, 7}, std::move(d));
       },
       2},
      {"value",
       [&](GameObject*, TweenDef d) {
         return tweens.ValueTo(
             0.0f, 5.0f, [](float) {}, std::move(d));
       },
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = Make(c.what);
    TweenDef d;
    d.useSpeed = true;
    d.speed = c.speed;
    TweenHandle h = c.start(go, std::move(d));
    // Nine frames make 0.45 s and the tenth makes 0.5 s, so the pair of checks catches a duration
    // that is too short as well as one too long.
    Frames(9, 0.05f);
    EXPECT_TRUE(tweens.IsAlive(h));
    Frames(1, 0.05f);
    EXPECT_FALSE(tweens.IsAlive(h));
  }
}

TEST_F(TweenTest, BadTimingFallsBackWithoutHanging) {
  GameObject* go = Make("Box");
  TweenDef d;
  d.useSpeed = true;
  // Distance divided by a speed of 0 gives no usable duration. The tween must still reach its
  // target and call back in its first frame, so that code waiting for it is not stuck.
  d.speed = 0;
  bool done = false;
  d.onComplete = [&] { done = true; };
  tweens.MoveTo(go, {2, 0, 0}, std::move(d));
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(go->transform()->position().x, 2.0f);
  // The fixture clears the log records when it is built, so this text was logged during this test.
  EXPECT_TRUE(log::Contains("speed must be above 0"));

  // A negative duration is treated in the same way: the target is reached in the first frame.
  TweenDef neg = Def(-3);
  tweens.MoveTo(go, {4, 0, 0}, std::move(neg));
  Frames(1);
  EXPECT_EQ(go->transform()->position().x, 4.0f);
  // Without a target no tween starts, and the returned handle tests false.
  EXPECT_FALSE(tweens.MoveTo(nullptr, {1, 1, 0}));
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItStarts) {
  GameObject* go = Make("Box");
  TweenDef d = Def(1.0f);
  d.delay = 0.5f;
  int started = 0;
  d.onStart = [&] { ++started; };
  tweens.MoveTo(go, {10, 0, 0}, std::move(d));
  Frames(2);
  // The tween must start from this 6. At 0.7 s it has run 0.2 s of 1 s, so x = 6 + 0.2 * 4 = 6.8;
  // a start value read at the call would give 2.
  go->transform()->SetPosition({6, 0, 0});  // moved by something else during the delay
  Frames(2);
  EXPECT_EQ(started, 0);
  EXPECT_EQ(go->transform()->position().x, 6.0f);
  Frames(3);  // 0.7 s: started 0.2 s ago
  EXPECT_EQ(started, 1);
  EXPECT_NEAR(go->transform()->position().x, 6.8f, 1e-4f);
  // This runs well past the end at 1.5 s, to show that onStart is not repeated.
  Frames(10);
  EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, PingPongLegsMirrorEachOther) {
  std::vector<float> v;
  TweenDef d = Def(1.0f, Ease::OutQuad);  // a lopsided curve, so a wrong mirror shows
  d.loop = TweenLoop::PingPong;
  // loops counts legs, so 2 means once there and once back.
  d.loops = 2;
  TweenHandle h = tweens.ValueTo(
      0.0f, 10.0f, [&](float x) { v.push_back(x); }, std::move(d));
  // 0.125 is exact in binary, so the steps add up without rounding and the legs end exactly on
  // samples 7 and 15. That is why those two can be compared with EXPECT_EQ.
  for (int i = 0; i < 16; ++i) tweens.Update(0.125f);
  ASSERT_EQ(v.size(), 16u);
  // Sample i is taken at (i + 1) / 8 s. Sample 0 at 0.125 s therefore pairs with sample 14 at
  // 1.875 s, which is 0.125 s before the end of the way back.
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(v[i], v[14 - i], 1e-5f) << i;
  EXPECT_EQ(v[7], 10.0f);
  EXPECT_EQ(v[15], 0.0f);  // there and back ends at the start
  EXPECT_FALSE(tweens.IsAlive(h));
}

TEST_F(TweenTest, RestartRepeatsEachLegAndLongFramesSkipLegs) {
  std::vector<float> v;
  TweenDef d = Def(1.0f, Ease::InCubic);
  d.loop = TweenLoop::Restart;
  d.loops = 3;
  TweenHandle h = tweens.ValueTo(
      0.0f, 8.0f, [&](float x) { v.push_back(x); }, std::move(d));
  for (int i = 0; i < 24; ++i) tweens.Update(0.125f);
  ASSERT_EQ(v.size(), 24u);
  // Samples 7 and 15 fall on the boundary between two legs, so the comparison covers only the
  // seven samples inside each leg.
  for (int i = 0; i < 7; ++i) {
    EXPECT_NEAR(v[i], v[i + 8], 1e-5f);
    EXPECT_NEAR(v[i], v[i + 16], 1e-5f);
  }
  EXPECT_EQ(v.back(), 8.0f);
  EXPECT_FALSE(tweens.IsAlive(h));

  // One 2.5 s frame passes two legs of a three-leg ping-pong: it is halfway through the third, going out
  // again.
  float x = -1;
  TweenDef p = Def(1.0f);
  p.loop = TweenLoop::PingPong;
  p.loops = 3;
  TweenHandle pp = tweens.ValueTo(
      0.0f, 10.0f, [&](float y) { x = y; }, std::move(p));
  tweens.Update(2.5f);
  EXPECT_NEAR(x, 5.0f, 1e-4f);
  // 2.75 s in all, three quarters through the third leg.
  tweens.Update(0.25f);
  EXPECT_NEAR(x, 7.5f, 1e-4f);
  // Passes the end at 3 s by 0.75 s. The value must stop at the end of the leg, and an odd number
  // of legs ends on the far side.
  tweens.Update(1.0f);
  EXPECT_EQ(x, 10.0f);
  EXPECT_FALSE(tweens.IsAlive(pp));

  // Endless loops never end by themselves.
  TweenDef e = Def(0.2f);
  // loops is left at its default, which makes the loop endless.
  e.loop = TweenLoop::PingPong;
  TweenHandle endless = tweens.ValueTo(
      0.0f, 1.0f, [&](float y) { x = y; }, std::move(e));
  // 14 s in all, or 70 legs. 0.07 does not divide 0.2, so frames fall at many different points of
  // a leg, and the value must stay within its range at each turn.
  for (int i = 0; i < 200; ++i) tweens.Update(0.07f);
  EXPECT_TRUE(tweens.IsAlive(endless));
  EXPECT_GE(x, 0.0f);
  EXPECT_LE(x, 1.0f);
}

TEST_F(TweenTest, PauseFreezesAndResumeContinuesWhereItPaused) {
  GameObject* go = Make("Box");
  TweenHandle h = tweens.MoveTo(go, {10, 0, 0}, Def(1.0f));
  Frames(3);
  const float at = go->transform()->position().x;
  EXPECT_NEAR(at, 3.0f, 1e-4f);
  tweens.Pause(h);
  Frames(5);
  // Compared exactly, because a paused tween must not move its target at all.
  EXPECT_EQ(go->transform()->position().x, at);
  EXPECT_TRUE(tweens.IsAlive(h));
  // A paused tween still counts as one of the object's tweens.
  EXPECT_TRUE(tweens.IsTweening(go));
  tweens.Resume(h);
  Frames(1);
  EXPECT_NEAR(go->transform()->position().x, 4.0f, 1e-4f);
  // Three frames before the pause and six after it make 0.9 s of running time; the next frame
  // completes the second.
  Frames(5);
  EXPECT_TRUE(tweens.IsAlive(h));  // the paused frames did not count
  Frames(1);
  EXPECT_FALSE(tweens.IsAlive(h));
  EXPECT_EQ(go->transform()->position().x, 10.0f);
}

TEST_F(TweenTest, StopLeavesTheValueAndFinishJumpsToTheEnd) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  int doneA = 0, doneB = 0;
  TweenDef da = Def(1.0f);
  da.onComplete = [&] { ++doneA; };
  TweenDef db = Def(1.0f);
  db.onComplete = [&] { ++doneB; };
  TweenHandle ha = tweens.MoveTo(a, {10, 0, 0}, std::move(da));
  tweens.MoveTo(b, {10, 0, 0}, std::move(db));
  Frames(3);

  // Returns how many tweens it stopped. Without finish, the object stays where the last frame put
  // it and onComplete is not called.
  EXPECT_EQ(tweens.StopAll(a), 1);
  EXPECT_FALSE(tweens.IsAlive(ha));
  Frames(3);
  EXPECT_NEAR(a->transform()->position().x, 3.0f, 1e-4f);
  EXPECT_EQ(doneA, 0);

  // Finishing writes the end value and calls back before StopAll returns; the later frames check
  // that the callback does not come a second time.
  EXPECT_EQ(tweens.StopAll(b, /*finish=*/true), 1);
  EXPECT_EQ(b->transform()->position().x, 10.0f);  // at once, before any frame
  EXPECT_EQ(doneB, 1);
  Frames(3);
  EXPECT_EQ(doneB, 1);
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, FinishEndsEndlessLoopsOnTheirLegAndDelayedTweensOnTheirTarget) {
  GameObject* go = Make("Swing");
  TweenDef d = Def(0.5f);
  d.loop = TweenLoop::PingPong;
  tweens.RotateTo(go, {0, 0, -15}, std::move(d));
  // The second leg leads back to the starting angle, so finishing here must give 0 and not the -15
  // passed to RotateTo.
  Frames(7);  // 0.7 s: on the way back
  tweens.StopAll(go, true);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 0.0f, 1e-5f);

  std::vector<std::string> order;
  TweenDef late = Def(1.0f);
  // After one frame the tween is still waiting. Finishing it must skip the rest of the delay, yet
  // call onStart before onComplete so that paired callbacks stay paired.
  late.delay = 5;
  late.onStart = [&] { order.push_back("start"); };
  late.onComplete = [&] { order.push_back("complete"); };
  tweens.MoveTo(go, {0, 4, 0}, std::move(late));
  Frames(1);
  tweens.StopAll(go, true);
  EXPECT_EQ(go->transform()->position().y, 4.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, FinishingDoesNotFinishTweensItsCallbacksStart) {
  GameObject* go = Make("Chain");
  TweenHandle second;
  TweenDef first = Def(1.0f);
  // The callback adds a tween to the same object while StopAll is still at work on it. Only tweens
  // that existed at the call may be finished, hence the count of 1 below.
  first.onComplete = [&] { second = tweens.MoveTo(go, {0, 5, 0}, Def(1.0f)); };
  tweens.MoveTo(go, {5, 0, 0}, std::move(first));
  Frames(1);
  EXPECT_EQ(tweens.StopAll(go, true), 1);
  EXPECT_TRUE(tweens.IsAlive(second));
}

TEST_F(TweenTest, CompletionCallbacksRunAfterFinalValuesInCompletionOrder) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  GameObject* c = Make("C");
  std::vector<std::string> order;
  auto def = [&](float seconds, const char* name, GameObject* self) {
    TweenDef d = Def(seconds);
    // name, self and a are copied because the callback runs long after def has returned; order
    // outlives the tweens and can be held by reference.
    d.onComplete = [&order, name, self, a] {
      // Every tween of the frame has been stepped: even A, which calls back last, is at its end.
      EXPECT_EQ(self->transform()->position().x, 1.0f);
      EXPECT_EQ(a->transform()->position().x, 1.0f);
      order.push_back(name);
    };
    return d;
  };
  // Started in the reverse of the order in which they end, so calling back in start order would
  // fail the test.
  tweens.MoveTo(a, {1, 0, 0}, def(0.35f, "A", a));
  tweens.MoveTo(b, {1, 0, 0}, def(0.32f, "B", b));
  tweens.MoveTo(c, {1, 0, 0}, def(0.30f, "C", c));
  Frames(1, 0.2f);
  EXPECT_TRUE(order.empty());
  Frames(1, 0.2f);  // all three end within this frame, C first
  EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(TweenTest, MessagesGoToTheTargetOrTheNamedReceiver) {
  GameObject* go = Make("Door");
  Tint* own = go->AddComponent<Tint>();
  GameObject* panel = Make("Panel");
  Tint* other = panel->AddComponent<Tint>();

  TweenDef d = Def(0.2f);
  d.onStartMessage = "Begun";
  d.onCompleteMessage = "Done";
  d.onCompleteArgument = "open";
  tweens.MoveTo(go, {1, 0, 0}, std::move(d));
  TweenDef e = Def(0.2f);
  // Sends the message to the panel's component instead of the one on the moving object. No
  // argument is set, so Done receives an empty string.
  e.messageTarget = panel;
  e.onCompleteMessage = "Done";
  tweens.ScaleTo(go, {2, 2, 2}, std::move(e));
  TweenDef f = Def(0.1f);
  // An unknown method must only be logged; the other tweens still deliver their messages.
  f.onCompleteMessage = "NoSuchMethod";
  tweens.RotateBy(go, {0, 0, 10}, std::move(f));
  Frames(3);
  EXPECT_EQ(own->received, (std::vector<std::string>{"Begun", "Done:open"}));
  EXPECT_EQ(other->received, (std::vector<std::string>{"Done:"}));
  EXPECT_TRUE(log::Contains("NoSuchMethod"));
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
  GameObject* go = Make("Box");
  TweenHandle h = tweens.MoveTo(go, {10, 0, 0}, Def(1.0f));
  Frames(2);
  // Frames still run at scale 0 but bring the tween no time. The two frames before and the eight
  // after make up its full second.
  scene.clock().SetTimeScale(0);
  Frames(20);
  EXPECT_NEAR(go->transform()->position().x, 2.0f, 1e-4f);
  EXPECT_TRUE(tweens.IsAlive(h));
  scene.clock().SetTimeScale(1);
  Frames(8);
  EXPECT_FALSE(tweens.IsAlive(h));
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
  GameObject* go = Make("Bird");
  GameObject* child = Make("Effect", {}, go->transform());
  int done = 0;
  TweenDef d = Def(1.0f);
  d.onComplete = [&] { ++done; };
  TweenHandle h = tweens.MoveTo(go, {3, 0, 0}, std::move(d));
  // The child is never destroyed by name: it goes with its parent, and its tween must end too.
  TweenHandle hc = tweens.ScaleTo(child, {2, 2, 2}, Def(1.0f));
  Frames(2);
  scene.Destroy(go);
  // Far past the 1 s both tweens would have taken, so a late callback would show up here.
  Frames(20);
  EXPECT_FALSE(tweens.IsAlive(h));
  EXPECT_FALSE(tweens.IsAlive(hc));
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, HiddenObjectsWaitAndComeBackWhereTheyWere) {
  GameObject* go = Make("Box");
  TweenHandle h = tweens.MoveTo(go, {10, 0, 0}, Def(1.0f));
  Frames(4);
  // Hidden frames do not count: 0.4 s before and 0.3 s after give x = 7.
  go->SetActive(false);
  Frames(10);
  EXPECT_TRUE(tweens.IsAlive(h));
  go->SetActive(true);
  Frames(3);
  EXPECT_NEAR(go->transform()->position().x, 7.0f, 1e-4f);
}

TEST_F(TweenTest, NamesAndChildrenSelectTweens) {
  GameObject* held = Make("Held");
  GameObject* glow = Make("Glow", {}, held->transform());
  glow->AddComponent<Tint>();
  TweenDef swing = Def(0.5f);
  swing.name = "swing";
  swing.loop = TweenLoop::PingPong;
  tweens.RotateTo(held, {0, 0, -15}, std::move(swing));
  TweenDef grow = Def(2.0f);
  grow.name = "grow";
  tweens.ScaleTo(held, {2, 2, 2}, std::move(grow));
  TweenDef pulse = Def(0.3f);
  pulse.loop = TweenLoop::PingPong;
  pulse.channel = ColorChannel::Material;
  tweens.AlphaTo(glow, 0.5f, std::move(pulse));

  EXPECT_EQ(tweens.Count(held), 2);
  // The third value includes children, which adds the pulse on the glow to the two tweens on the
  // held object.
  EXPECT_EQ(tweens.Count({held, {}, true}), 3);
  EXPECT_TRUE(tweens.IsTweening({held, "swing"}));
  EXPECT_FALSE(tweens.IsTweening({glow, "swing"}));

  EXPECT_EQ(tweens.PauseAll({held, {}, true}), 3);
  // The angle is read after two paused frames and compared after three more, so it must be
  // standing still.
  Frames(2);
  const float angle = held->transform()->localEulerAngles().z;
  Frames(3);
  EXPECT_EQ(held->transform()->localEulerAngles().z, angle);
  // Resuming by name wakes the swing alone. The scale tween was paused before its first frame, so
  // its object still has scale 1.
  EXPECT_EQ(tweens.ResumeAll({held, "swing"}), 1);
  Frames(1);
  EXPECT_NE(held->transform()->localEulerAngles().z, angle);
  EXPECT_EQ(held->transform()->localScale().x, 1.0f);  // still paused

  EXPECT_EQ(tweens.StopAll({held, "grow"}), 1);
  EXPECT_TRUE(tweens.IsTweening({held, "swing"}));
  EXPECT_FALSE(tweens.IsTweening({held, "grow"}));
  // A null target matches any object, which leaves the name as the only filter.
  EXPECT_EQ(tweens.StopAll({nullptr, "swing"}), 1);  // by name across every object
  // The pulse is still there, paused; Clear removes it without needing a target or a name.
  tweens.Clear();
  EXPECT_EQ(tweens.Count(), 0);
}

}  // namespace
}  // namespace lk::test
