/*
 * Owns one generator, built from a clock seed on first use, and the seed it last started from.
 * Both range helpers draw from it, so adding, removing or reordering draws changes a seeded
 * replay.
 */
#include "engine/platform/random.h"

#include <chrono>

namespace lk {
namespace {
struct State {
  // Declared before engine because members initialise in this order and engine reads it.
  uint32_t seed = ClockSeed();
  std::mt19937 engine{seed};
};
State& Shared() {
  static State state;
  return state;
}
}  // namespace

uint32_t ClockSeed() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                     std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

std::mt19937& RandomEngine() {
  return Shared().engine;
}

void SeedRandom(uint32_t seed) {
  Shared().seed = seed;
  Shared().engine.seed(seed);
}

uint32_t RandomSeed() {
  return Shared().seed;
}

float RandomRange(float min, float max) {
  // A whole-number draw over 2^24 + 1 steps keeps both bounds reachable.
  constexpr uint32_t kSteps = 1u << 24;
  // Floats hold whole numbers up to 2^24 exactly, so the factor runs from 0 to exactly 1.
  std::uniform_int_distribution<uint32_t> d(0, kSteps);
  return min + (max - min) * (static_cast<float>(d(RandomEngine())) / static_cast<float>(kSteps));
}

int RandomInt(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(RandomEngine());
}

}  // namespace lk
