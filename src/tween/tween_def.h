#pragma once
// What a tween is asked to do: timing, ease, loop, space, names and callbacks. Code and data fill the same
// struct.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/object/field_traits.h"
#include "engine/object/object.h"
#include "engine/render/colored.h"
#include "tween/ease.h"

namespace lk {

class GameObject;

/// How a tween repeats: not at all, starting over from the start value, or back and forth.
enum class TweenLoop : uint8_t { None, Restart, PingPong };

/// Coordinates of position and rotation tweens: world, or relative to the parent.
enum class TweenSpace : uint8_t { World, Local };

/// Axes a position or scale tween writes; the others keep whatever they hold.
enum TweenAxes : uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxesXY = 3, kAxesAll = 7 };

/// Channels a colour tween writes.
enum TweenColorMask : uint8_t { kColorRgb = 1, kColorAlpha = 2, kColorAll = 3 };

/// What a tween is to the player, for the reduced-motion switch (TweenManager::SetReducedMotion).
/// Plain: always as asked. Transition (a camera pan, a panel slide): with motion reduced it jumps to its
/// end. Flourish (a decorative loop such as a wobble): with motion reduced a move, turn or scale becomes a
/// pulse of colour to calmColor with the same timing; a colour flourish runs as it is.
enum class TweenMotion : uint8_t { Plain, Transition, Flourish };

/// Generational handle of one tween; reads as none once the tween ended (finished, stopped or its target
/// died).
struct TweenHandle {
  uint32_t index = 0;  // slot + 1; 0 means none
  uint32_t generation = 0;
  constexpr explicit operator bool() const { return index != 0; }
  constexpr bool operator==(const TweenHandle&) const = default;
};

/// The settings of one tween, with the defaults a tween gets when nothing is said.
struct TweenDef {
  /// Optional name for stopping, pausing and resuming by name.
  std::string name;
  /// Seconds of game time for one leg (ignored when useSpeed is set).
  float duration = 1.0f;
  /// When set, the duration is distance / speed, measured when the tween starts.
  bool useSpeed = false;
  /// Units per second (world units, degrees, scale units or colour units) when useSpeed is set.
  float speed = 1.0f;
  /// Seconds of game time before the tween starts and reads its start value.
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  TweenLoop loop = TweenLoop::None;
  /// Legs played when looping (one leg is one duration; a ping-pong there and back is 2); below 1: endless.
  int loops = -1;
  /// Position and rotation coordinates.
  TweenSpace space = TweenSpace::World;
  /// Position and scale axes written (kAxesAll by default; 0 runs for its time and changes nothing).
  uint8_t axes = kAxesAll;
  /// Colour channel of the Colored components (tint or material colour).
  ColorChannel channel = ColorChannel::Main;
  /// Colour tweens: also every Colored component below the target.
  bool includeChildren = false;
  /// Path tweens: travel from the current position to the first point (otherwise jump onto the path).
  bool pathFromCurrent = true;
  /// Path tweens: a smooth curve through the points (otherwise straight lines between them).
  bool pathCurved = true;
  /// What the motion is to the player (moves of a camera are transitions whatever this says).
  TweenMotion motion = TweenMotion::Plain;
  /// Flourishes of motion: the colour the target pulses to instead while motion is reduced.
  Color calmColor = Color::White();

  /// Called once when the tween starts (after its delay).
  std::function<void()> onStart;
  /// Called once after the final value is applied (not when stopped without finishing).
  std::function<void()> onComplete;
  /// Object that receives the messages below; the tween's own target when none.
  Ref<GameObject> messageTarget;
  /// Method sent by name (GameObject::SendMessage) on start; empty: none.
  std::string onStartMessage;
  std::string onStartArgument;
  /// Method sent by name on completion; empty: none.
  std::string onCompleteMessage;
  std::string onCompleteArgument;
};

/// Which tweens a per-object operation applies to: a target (none: every tween), a name (empty: any).
struct TweenQuery {
  TweenQuery(const GameObject* t = nullptr, std::string_view n = {}, bool children = false)
      : target(t), name(n), includeChildren(children) {}
  const GameObject* target;
  std::string_view name;
  /// Also tweens of the target's descendants.
  bool includeChildren;
};

template <>
struct EnumNames<TweenLoop> {
  static constexpr bool kHasNames = true;
  /// Data names of the loop modes, in enumeration order.
  static const std::array<std::string_view, 3>& Names() {
    static const std::array<std::string_view, 3> kNames = {"none", "loop", "pingPong"};
    return kNames;
  }
};

template <>
struct EnumNames<TweenSpace> {
  static constexpr bool kHasNames = true;
  /// Data names of the spaces, in enumeration order.
  static const std::array<std::string_view, 2>& Names() {
    static const std::array<std::string_view, 2> kNames = {"world", "local"};
    return kNames;
  }
};

}  // namespace lk
