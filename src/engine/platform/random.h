#pragma once
// The engine's one random generator. Everything random in the game draws from it, so a run started with
// the same seed (--seed) and the same input replays exactly.
#include <cstdint>
#include <random>

namespace lk {

/// The shared generator (seeded from the clock until SeedRandom is called).
std::mt19937& RandomEngine();
/// Restarts the shared sequence from a seed.
void SeedRandom(uint32_t seed);
/// The seed the sequence last started from.
uint32_t RandomSeed();
/// A seed taken from the clock.
uint32_t ClockSeed();
/// A random float in [min, max], both bounds included.
float RandomRange(float min, float max);
/// A random whole number in [min, maxExclusive); min when the range is empty.
int RandomInt(int min, int maxExclusive);

}  // namespace lk
