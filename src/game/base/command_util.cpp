/*
 * Helpers for commands: a shared volume setting, float comparison, collider copying and random
 * numbers from the engine's generator.
 */
#include "game/base/command_util.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/polygon_collider_2d.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "flow/flowchart.h"
#include "game/base/game_services.h"

namespace lk::game {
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
  // The tolerance grows with the larger magnitude: about 0.001 at 1000. Near zero the floor of 8
  // epsilon, roughly 9.5e-7, takes over.
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8);
}

void CopyPolygonShape(const PolygonCollider2D& from, PolygonCollider2D& to) {
  // Every path, not only the first: a shorter copy would leave the target's old outer paths in place.
  to.SetPathCount(from.pathCount());
  for (int i = 0; i < from.pathCount(); ++i) to.SetPath(i, from.GetPath(i));
}

float RandomRange(float min, float max) {
  // The lk:: prefix is needed: unqualified, the name would find this function and recurse without
  // end.
  return lk::RandomRange(min, max);
}

int RandomInt(int min, int maxExclusive) {
  return lk::RandomInt(min, maxExclusive);
}

void SeedCommandRandom(uint32_t seed) {
  SeedRandom(seed);
}

}  // namespace lk::game
