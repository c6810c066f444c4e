#include "game/base/command_util.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/physics/polygon_collider_2d.h"
#include "engine/platform/log.h"
#include "flow/flowchart.h"
#include "game/base/game_services.h"

namespace lk::game {
namespace {
std::mt19937& Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}
}  // namespace

float EffectVolume() {
  GameServices* services = GameServices::Get();
  Flowchart* data = services ? services->SharedFlowchart() : nullptr;
  if (!data) {
    log::Warning("no data flowchart for the effect volume; playing at full volume", log::Channel::Audio);
    return 1.0f;
  }
  return data->GetFloatVariable("Volume");
}

bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8);
}

void CopyPolygonShape(const PolygonCollider2D& from, PolygonCollider2D& to) {
  // Every path, not only the first: a shorter copy would leave the target's old outer paths in place.
  to.SetPathCount(from.pathCount());
  for (int i = 0; i < from.pathCount(); ++i) to.SetPath(i, from.GetPath(i));
}

float RandomRange(float min, float max) {
  // A whole-number draw over 2^24 + 1 steps keeps both bounds reachable.
  constexpr uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<uint32_t> d(0, kSteps);
  return min + (max - min) * (static_cast<float>(d(Engine())) / static_cast<float>(kSteps));
}

int RandomInt(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(Engine());
}

void SeedCommandRandom(uint32_t seed) {
  Engine().seed(seed);
}

}  // namespace lk::game
