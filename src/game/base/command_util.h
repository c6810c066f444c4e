#pragma once
// Small helpers the game's commands share: the effect volume, summary texts, float checks, collider
// shape copies and the random numbers of the motion commands.
#include <cstdint>
#include <string>

#include "flow/bindable.h"
#include "flow/command.h"
#include "flow/flowchart.h"

namespace lk {
class PolygonCollider2D;
}  // namespace lk

namespace lk::game {

/// The volume of sound effects: the data flowchart's float "Volume"; 1 (logged) without a facade.
float EffectVolume();

/// "True" or "False", the way summaries print booleans.
inline std::string BoolText(bool b) {
  return b ? "True" : "False";
}

/// A string field for summaries: the literal as it is, or "{Key}" when bound.
inline std::string TextOf(const StringData& s) {
  return s.IsBound() ? "{" + s.key + "}" : s.value;
}

/// The current value of a bindable for a summary: like Get, but a broken binding quietly reads the literal
/// (the linter reports broken bindings itself).
template <class T>
T QuietValue(const Bindable<T>& b, const Command* owner) {
  if (!b.IsBound()) return b.value;
  Flowchart* fc = owner ? owner->GetFlowchart() : nullptr;
  const Variable* v = fc ? fc->GetVariable(b.key) : nullptr;
  const T* held = v ? v->template As<T>() : nullptr;
  return held ? *held : b.value;
}

/// True when a and b are equal up to float rounding (the engine's approximate equality).
bool Approximately(float a, float b);

/// Gives `to` every path of `from` (path count and points).
void CopyPolygonShape(const PolygonCollider2D& from, PolygonCollider2D& to);

/// A random float in [min, max], both bounds included (from the engine's seeded generator).
float RandomRange(float min, float max);
/// A random whole number in [min, maxExclusive); min when the range is empty (the engine's generator).
int RandomInt(int min, int maxExclusive);
/// Restarts the engine's random sequence, which the commands draw from.
void SeedCommandRandom(uint32_t seed);

}  // namespace lk::game
