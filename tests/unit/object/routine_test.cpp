/*
 * Coroutines and calls delayed by name are run on a component in frames of 0.1 s, and their log
 * and tick count show in which frame each one went on. Starting a routine runs its body up to the
 * first wait; after that the frame loop resumes it. Delayed calls find their method through the
 * type registry, so the component is registered by a static object before the tests run.
 */
#include <gtest/gtest.h>

#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"

namespace lk {
namespace {

class Runner : public Component {
 public:
  std::vector<std::string> log;
  int ticks = 0;
  Routine Waits(double s) {
    log.push_back("begin");
    co_await WaitForSeconds(s);
    log.push_back("after wait");
    co_await NextFrame();
    log.push_back("next frame");
  }
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  Routine Child() {
    co_await WaitForSeconds(0.15);
    log.push_back("child done");
  }
  Routine Parent() {
    co_await Child();
    log.push_back("parent resumed");
  }
  void Fire() { log.push_back("fired"); }
  // The string is the name Invoke and CancelInvoke are given, so the two must match.
  static void Reflect(TypeBuilder<Runner>& t) { t.Method("Fire", &Runner::Fire); }
};

struct Reg {
  Reg() { TypeRegistry::Global().Register<Runner>("TestRunner"); }
} gReg;

class RoutineTest : public ::testing::Test {
 protected:
  Scene scene;
  FrameLoop loop{scene};
  Runner* r = scene.CreateObject("R")->AddComponent<Runner>();
  void Frames(int n) { loop.Run(n, 0.1f); }
};

TEST_F(RoutineTest, RunsAtOnceThenWaitsGameTime) {
  r->StartRoutine(r->Waits(0.25));
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
  Frames(2);  // 0.2 s
  EXPECT_EQ(r->log.size(), 1u);
  Frames(1);  // 0.3 s
  EXPECT_EQ(r->log.back(), "after wait");
  Frames(1);
  EXPECT_EQ(r->log.back(), "next frame");
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotFrames) {
  r->StartRoutine(r->Waits(0.05));
  r->StartRoutine(r->Forever());
  scene.clock().SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(r->log.size(), 1u);
  // One tick comes from StartRoutine itself and ten from the frames, since NextFrame ignores the
  // time scale.
  EXPECT_EQ(r->ticks, 11);
  scene.clock().SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(r->log.back(), "after wait");
}

TEST_F(RoutineTest, DeactivationAndDestroyStopRoutinesAndInvokes) {
  r->StartRoutine(r->Forever());
  r->Invoke("Fire", 0.15f);
  Frames(1);
  // The call was due at 0.15 s and just 0.1 s has passed, so it is still pending here.
  // Deactivation drops it and the routine at once, without waiting for a frame.
  r->gameObject()->SetActive(false);
  EXPECT_EQ(scene.routines().Count(), 0u);
  EXPECT_FALSE(r->IsInvoking("Fire"));
  r->gameObject()->SetActive(true);
  Frames(5);
  EXPECT_EQ(r->ticks, 2);  // started once, ticked once; nothing resumes after reactivation
  EXPECT_TRUE(r->log.empty());
  r->StartRoutine(r->Forever());
  scene.Destroy(r->gameObject());
  Frames(1);
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, InvokeUsesGameTimeAndCanBeCancelled) {
  r->Invoke("Fire", 0.25f);
  Frames(2);
  EXPECT_TRUE(r->log.empty());
  Frames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"fired"}));
  r->Invoke("Fire", 0.1f);
  r->CancelInvoke("Fire");
  // 0.3 s is well past the 0.1 s delay; the one line in the log is from the first call.
  Frames(3);
  EXPECT_EQ(r->log.size(), 1u);
}

TEST_F(RoutineTest, AwaitingAChildRoutineResumesWhenItEnds) {
  r->StartRoutine(r->Parent());
  Frames(1);
  EXPECT_TRUE(r->log.empty());
  // The child's 0.15 s ends within the second frame, at 0.2 s. Parent goes on in that same frame,
  // with no extra frame between the two lines.
  Frames(1);
  EXPECT_EQ(r->log, (std::vector<std::string>{"child done", "parent resumed"}));
}

}  // namespace
}  // namespace lk
