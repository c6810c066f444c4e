// Trigger step cost: a field of colliders of which 50 wander, touching and leaving their neighbours.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/object/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/register_types.h"

namespace {

// The count is static, so all movers add to one total and the benchmark reads it without visiting
// them.
class Counter : public lk::Component, public lk::TriggerListener {
 public:
  static inline long events = 0;
  void OnTriggerEnter2D(const lk::TriggerContact&) override { ++events; }
  void OnTriggerExit2D(const lk::TriggerContact&) override { ++events; }
};

void TriggerStep(benchmark::State& state) {
  lk::RegisterPhysicsTypes();
  const int count = static_cast<int>(state.range(0));
  const int movers = 50;
  // Rounding up makes the square grid large enough for every collider: 500 gives a side of 23, and
  // 4000 gives 64.
  const int side = static_cast<int>(std::ceil(std::sqrt(count)));
  lk::Scene scene;
  lk::Physics2D world;
  std::vector<lk::Transform*> moving;
  std::vector<lk::Vec2> homes;
  for (int i = 0; i < count; ++i) {
    lk::GameObject* go = scene.CreateObject("C" + std::to_string(i));
    // Homes are 1 apart and the shapes 0.8 wide, which leaves gaps of 0.2, so neighbours at rest
    // do not touch.
    lk::Vec2 home{static_cast<float>(i % side), static_cast<float>(i / side)};
    go->transform()->SetLocalPosition(lk::Vec3(home));
    lk::Collider2D* c;
    // One collider in ten is a concave U with a notch 0.2 wide, so the step also meets shapes that
    // are not boxes. These indices are odd, so none of them becomes a trigger below.
    if (i % 10 == 3) {
      auto* p = go->AddComponent<lk::PolygonCollider2D>();
      p->SetPoints({{-0.4f, -0.4f},
                    {0.4f, -0.4f},
                    {0.4f, 0.4f},
                    {0.1f, 0.4f},
                    {0.1f, 0},
                    {-0.1f, 0},
                    {-0.1f, 0.4f},
                    {-0.4f, 0.4f}});
      c = p;
    } else {
      auto* b = go->AddComponent<lk::BoxCollider2D>();
      b->SetSize({0.8f, 0.8f});
      c = b;
    }
    c->SetIsTrigger(i % 2 == 0);
    // The movers are spread evenly: every 10th of 500 colliders, every 80th of 4000. The count
    // must be at least 50, or the interval would be zero. The size check caps the number where the
    // division leaves a remainder.
    if (i % (count / movers) == 0 && static_cast<int>(moving.size()) < movers) {
      go->AddComponent<Counter>();
      moving.push_back(go->transform());
      homes.push_back(home);
    }
  }
  world.Step(scene);  // the first step finds every collider
  // Contacts found in the set-up step are not counted, nor are those of an earlier run, which the
  // static total would still hold.
  Counter::events = 0;
  long steps = 0, tests = 0, moved = 0;
  for (auto _ : state) {
    float t = static_cast<float>(steps) * 0.02f;
    for (size_t k = 0; k < moving.size(); ++k) {
      float a = t * 3 + static_cast<float>(k);
      // Each position is computed from the home, not from the last position, so the movers circle
      // without drifting. The radius of 0.6 exceeds the gap, so they meet and leave neighbours,
      // and the offset k keeps them out of phase.
      moving[k]->SetLocalPosition(lk::Vec3(homes[k] + lk::Vec2{0.6f * std::cos(a), 0.6f * std::sin(a)}));
    }
    world.Step(scene);
    ++steps;
    tests += world.LastStats().shapeTests;
    moved += world.LastStats().moved;
  }
  // This is the number of contacts after the last step, while the three figures below are averages
  // over all steps.
  state.counters["contacts"] = static_cast<double>(world.ContactCount());
  state.counters["events/step"] = static_cast<double>(Counter::events) / static_cast<double>(steps);
  state.counters["tests/step"] = static_cast<double>(tests) / static_cast<double>(steps);
  state.counters["moved/step"] = static_cast<double>(moved) / static_cast<double>(steps);
}

BENCHMARK(TriggerStep)->Arg(500)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
