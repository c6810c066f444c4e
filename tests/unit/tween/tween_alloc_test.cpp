// A frame of running tweens must not touch the heap: this binary counts every global allocation.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tween_fixture.h"

namespace {
// Gates the counter, so what the fixture, the test framework and the setup allocate is left out.
// Both variables are atomic because the replaced operators serve every thread of the process.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* CountedAlloc(std::size_t n) {
  if (gCounting) ++gAllocations;
  // malloc(0) may return null, which would look like a failure here, so a zero size asks for one
  // byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
  return CountedAlloc(n);
}
void* operator new[](std::size_t n) {
  return CountedAlloc(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (gCounting) ++gAllocations;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  if (gCounting) ++gAllocations;
  return std::malloc(n ? n : 1);
}
// Memory from each operator new above comes from malloc, so the matching deletes must hand it to
// free.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace lk::test {
namespace {

// The caller's lambda has already become a std::function before counting starts, so that
// conversion is not counted. The reset makes each call measure from zero.
long AllocationsDuring(const std::function<void()>& fn) {
  gAllocations = 0;
  gCounting = true;
  fn();
  gCounting = false;
  return gAllocations;
}

// C++ lets a compiler drop a new whose result goes nowhere; storing it in a global keeps the
// allocation real.
std::vector<int>* gKeep = nullptr;

TEST_F(TweenTest, FramesOfRunningTweensAllocateNothing) {
  ASSERT_GT(AllocationsDuring([] { gKeep = new std::vector<int>(100); }), 0);  // the counter does count
  delete gKeep;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 250; ++i) {
    GameObject* go = Make("T", {static_cast<float>(i), 0, 0});
    go->AddComponent<Tint>();
    objects.push_back(go);
  }
  float sink = 0;
  int completed = 0;
  // 1,000 tweens of every kind; the last quarter ends on the third frame, with callbacks.
  for (int i = 0; i < 250; ++i) {
    GameObject* go = objects[static_cast<size_t>(i)];
    TweenDef move = Def(2.0f, Ease::OutBack);
    move.loop = TweenLoop::PingPong;
    tweens.MoveTo(go, {0, 5, 0}, std::move(move));
    TweenDef turn = Def(2.0f, Ease::InOutSine);
    // Shorter than one 0.1 s update, so these start in the first measured one too.
    turn.delay = 0.05f;
    tweens.RotateBy(go, {0, 0, 90}, std::move(turn));
    if (i % 2)
      tweens.AlphaTo(go, 0.0f, Def(2.0f));
    else
      tweens.MoveAlongPath(Make("P"), std::vector<Vec3>{{1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, Def(2.0f));
    // Updates reach 0.1, 0.2 and 0.3 s, so 0.25 s ends in the third; the 2 s tweens are still
    // running after the fourth.
    TweenDef value = Def(0.25f, Ease::OutBounce);
    value.onComplete = [&completed] { ++completed; };
    tweens.ValueTo(
        0.0f, 1.0f, [&sink](float v) { sink += v; }, std::move(value));
  }
  ASSERT_EQ(tweens.Count(), 1000);

  EXPECT_EQ(AllocationsDuring([&] { tweens.Update(0.1f); }), 0);  // every tween starts
  EXPECT_EQ(AllocationsDuring([&] { tweens.Update(0.1f); }), 0);
  EXPECT_EQ(AllocationsDuring([&] { tweens.Update(0.1f); }), 0);  // 250 complete and call back
  EXPECT_EQ(completed, 250);
  EXPECT_EQ(AllocationsDuring([&] { tweens.Update(0.1f); }), 0);  // their slots are swept
  EXPECT_GT(sink, 0.0f);
}

}  // namespace
}  // namespace lk::test
