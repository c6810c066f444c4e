// Object model figures: instantiation, update passes, messages, atlas cache hits, runner start-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "engine/object/instantiate.h"
#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "game/base/p_texture_mgr.h"

namespace lk {
namespace {

// Reflect publishes the fields and Bump under string names, and the message benchmark reaches Bump
// by that name alone. The target field gives each copied object a reference to another object as
// well as plain values.
class Counter : public Component {
 public:
  int value = 0;
  float speed = 1;
  Ref<GameObject> target;
  // The body is a single addition, so the update benchmark shows mostly the cost of reaching each
  // component.
  void Update() override { value += 1; }
  void Bump() { ++value; }
  static void Reflect(TypeBuilder<Counter>& t) {
    t.Field("value", &Counter::value).Field("speed", &Counter::speed).Field("target", &Counter::target);
    t.Method("Bump", &Counter::Bump);
  }
};
class Marker : public Component {
 public:
  std::string label = "m";
  static void Reflect(TypeBuilder<Marker>& t) { t.Field("label", &Marker::label); }
};

// The benchmark library may call a benchmark function several times while it looks for an
// iteration count, so the same two names are registered repeatedly in one process.
void Register() {
  TypeRegistry::Global().Register<Counter>("BenchCounter");
  TypeRegistry::Global().Register<Marker>("BenchMarker");
}

// A template of 200 objects (a root with 199 descendants in a few levels) and 400 components.
std::unique_ptr<GameObject> MakeTemplate() {
  auto root = GameObject::CreateDetached("Tpl");
  root->AddComponent<Counter>();
  root->AddComponent<Marker>();
  // Objects are listed in the order of their creation, so index i is object i and the divisions
  // below always find one that already exists.
  std::vector<GameObject*> all{root.get()};
  for (int i = 1; i < 200; ++i) {
    auto child = GameObject::CreateDetached("n" + std::to_string(i));
    GameObject* raw = child.release();
    // Dividing by 4 gives the root three children and later parents up to four. Object 199 hangs
    // under 49, then 12, then 3, then the root.
    raw->transform()->SetParent(all[static_cast<size_t>(i / 4)]->transform(), false);
    // Targets follow another division than parents, so references cut across the tree but stay
    // inside it: object 10 sits under 2 and points at 5.
    raw->AddComponent<Counter>()->target = all[static_cast<size_t>(i / 2)];
    raw->AddComponent<Marker>();
    all.push_back(raw);
  }
  return root;
}

void BM_Instantiate200Objects400Components(benchmark::State& state) {
  Register();
  auto tpl = MakeTemplate();
  Scene scene;
  for (auto _ : state) {
    GameObject* go = scene.Instantiate(*tpl);
    benchmark::DoNotOptimize(go);
    // Removing the copy is left out of the time. It still has to happen on every pass, or the
    // scene would grow by 200 objects each time.
    state.PauseTiming();
    scene.Destroy(go);
    scene.FlushDestroys();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate200Objects400Components)->Unit(benchmark::kMicrosecond);

void BM_UpdatePass10000Components(benchmark::State& state) {
  Register();
  Scene scene;
  for (int i = 0; i < 10000; ++i) scene.CreateObject("c")->AddComponent<Counter>();
  // Starts run before the timed loop, so that the first measured pass does not carry them.
  scene.RunStarts();
  for (auto _ : state) scene.Update();
  state.SetItemsProcessed(state.iterations() * 10000);
  // The inverted rate is seconds per component: a pass of 50 microseconds over 10,000 components
  // gives 5e-9, or 5 ns.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdatePass10000Components)->Unit(benchmark::kMicrosecond);

void BM_SendMessageTo10Components(benchmark::State& state) {
  Register();
  Scene scene;
  GameObject* go = scene.CreateObject("g");
  // Five pairs make ten components, of which only the Counters have a Bump method.
  for (int i = 0; i < 5; ++i) {
    go->AddComponent<Counter>();
    go->AddComponent<Marker>();
  }
  for (auto _ : state) benchmark::DoNotOptimize(go->SendMessage("Bump"));
}
BENCHMARK(BM_SendMessageTo10Components);

void BM_LoadAtlasSpriteHit(benchmark::State& state) {
  log::SetStderrEnabled(false);
  TypeRegistry::Global().Register<game::PTextureMgr>("PTextureMgr");
  Scene scene;
  auto* mgr = scene.CreateObject("PTextureMgr")->AddComponent<game::PTextureMgr>();
  // This first load fills the cache, so the timed calls below ask for a sprite that is already
  // there.
  if (!mgr->LoadAtlasSprite("Sprites/main/UI1", "clear"))
    state.SkipWithError("atlas Sprites/main/UI1 not built");
  for (auto _ : state) benchmark::DoNotOptimize(mgr->LoadAtlasSprite("Sprites/main/UI1", "clear"));
}
BENCHMARK(BM_LoadAtlasSpriteHit);

void BM_HeadlessRunnerStartToFirstFrame(benchmark::State& state) {
  log::SetStderrEnabled(false);
  for (auto _ : state) {
    // The App is created and destroyed inside the loop, so its shutdown counts too.
    app::App a;
    app::Options o;
    o.headless = true;
    a.Init(o);
    a.LoadScene(app::DefaultScenePath());
    a.Step(app::App::kHeadlessFrameTime);
  }
}
// The iteration count is fixed at five, so the library does not pick its own for this slow
// start-up.
BENCHMARK(BM_HeadlessRunnerStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace lk

BENCHMARK_MAIN();
