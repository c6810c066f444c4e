// Tween figures: stepping 10,000 running move tweens per frame, and starting 10,000 tweens.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/object/scene.h"
#include "tween/tween_manager.h"

namespace {
// Measures the running and starting cost of tweens with Google Benchmark. The replaced global
// operators new and delete pass each allocation to malloc and free, and add to a counter while
// counting is switched on. MakeObjects builds the scene objects that both benchmarks animate. The
// stepping benchmark switches counting on around its loop and reports time per tween and
// allocations per frame; the starting benchmark leaves it off and relies on the library's timer.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
void* CountedAlloc(std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null without having failed, so a zero size asks for one byte and null can
  // only mean out of memory.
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
// The delete forms must all use free, because the replaced new takes its memory from malloc.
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

namespace lk {
namespace {

constexpr int kTweens = 10000;

std::vector<GameObject*> MakeObjects(Scene& scene, int n, bool nested) {
  std::vector<GameObject*> out;
  out.reserve(static_cast<size_t>(n));
  GameObject* parent = nested ? scene.CreateObject("Parent") : nullptr;
  for (int i = 0; i < n; ++i) {
    GameObject* go = scene.CreateObject("T", parent ? parent->transform() : nullptr);
    // Lays the objects out in rows of 100: i = 250 lands at (50, 2).
    go->transform()->SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
    out.push_back(go);
  }
  return out;
}

// One frame of 10,000 move tweens that keep running (endless ping-pong), world space.
void BM_StepMoveTweens(benchmark::State& state) {
  const Ease ease = static_cast<Ease>(state.range(0));
  const bool nested = state.range(1) != 0;
  Scene scene;
  TweenManager tweens;
  std::vector<GameObject*> objects = MakeObjects(scene, kTweens, nested);
  for (GameObject* go : objects) {
    TweenDef d;
    d.duration = 3.0f;
    d.ease = ease;
    d.loop = TweenLoop::PingPong;
    tweens.MoveBy(go, {1, 2, 0}, std::move(d));
  }
  tweens.Update(1.0f / 60);  // every tween reads its start
  // Zeroed after the warm-up Update, so the counter holds only what the measured frames allocate.
  gAllocations = 0;
  gCounting = true;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) tweens.Update(1.0f / 60);
  const auto stop = std::chrono::steady_clock::now();
  gCounting = false;
  const double frames = static_cast<double>(state.iterations());
  // Total nanoseconds divided by frames times tweens: 600 frames in 0.6 s give 6e8 / (600 * 10000)
  // = 100 ns.
  state.counters["ns_per_tween"] =
      std::chrono::duration<double, std::nano>(stop - start).count() / (frames * kTweens);
  state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load()) / frames;
  state.SetLabel(std::string(EaseName(ease)) + (nested ? ", under a parent" : ", at the root"));
}
// The first argument is the ease cast to int; a second argument of 1 puts the objects under a
// parent.
BENCHMARK(BM_StepMoveTweens)
    ->Args({static_cast<int>(Ease::Linear), 0})
    ->Args({static_cast<int>(Ease::OutBack), 0})
    ->Args({static_cast<int>(Ease::Linear), 1})
    ->Unit(benchmark::kMicrosecond);

// Starting 10,000 move tweens on a fresh manager, with and without a name; the pool grows as it goes
// unless it was reserved ahead.
void BM_Start10kTweens(benchmark::State& state) {
  const bool named = state.range(0) != 0;
  const bool reserved = state.range(1) != 0;
  Scene scene;
  std::vector<GameObject*> objects = MakeObjects(scene, kTweens, false);
  for (auto _ : state) {
    // Building and reserving the manager happens with the timer stopped, so only the MoveTo loop
    // is timed.
    state.PauseTiming();
    auto tweens = std::make_unique<TweenManager>();
    if (reserved) tweens->Reserve(kTweens);
    state.ResumeTiming();
    for (GameObject* go : objects) {
      TweenDef d;
      d.duration = 1.0f;
      d.ease = Ease::OutQuad;
      if (named) d.name = "slide-in-from-the-left";  // past the short-string buffer
      benchmark::DoNotOptimize(tweens->MoveTo(go, {5, 5, 0}, std::move(d)));
    }
    state.PauseTiming();
    // Destroyed while the timer is paused; left to the end of the loop body, the teardown would
    // count as starting time.
    tweens.reset();
    state.ResumeTiming();
  }
  state.SetLabel(std::string(named ? "named" : "unnamed") + (reserved ? ", pool reserved" : ", pool grows"));
}
BENCHMARK(BM_Start10kTweens)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lk

BENCHMARK_MAIN();
