#pragma once
// Timed commands on the tween command base that turn, scale and colour their target.
#include <string>
#include <vector>

#include "flow/tween_command.h"

namespace lk::game {

/// Turns the target by _offset whole turns per axis (1.0 = 360 degrees), in world or own space.
class RotateBy : public TweenCommand {
 public:
  enum class Space { World, Self };

  Vector3Data _offset;
  Space space = Space::Self;
  Vec3 offsetOLD{};  // legacy data, moved into _offset when enabled

  /// Moves the legacy offset into the bindable one, once.
  void OnEnable() override;

  static void Reflect(TypeBuilder<RotateBy>& t);

 protected:
  TweenHandle DoTween(GameObject* target, TweenDef def) override;
};

/// Scales the target's x ("x") or y ("y") to value; any other axis text scales nothing.
class ScaleToByAxis : public TweenCommand {
 public:
  std::string axis = "x";
  FloatData value;

  static void Reflect(TypeBuilder<ScaleToByAxis>& t);

 protected:
  TweenHandle DoTween(GameObject* target, TweenDef def) override;
};

/// Fades the target to the colour `color` (usedColor) or only to the alpha `a`.
class ColorToByCustom : public TweenCommand {
 public:
  /// Which material colour older data named; kept with the command, not used by the tween.
  enum class NamedColor { Color, SpecColor, Emission, ReflectColor };

  float a = 0;
  Color color = Color::White();
  NamedColor enumType = NamedColor::Color;
  bool usedColor = false;

  static void Reflect(TypeBuilder<ColorToByCustom>& t);

 protected:
  TweenHandle DoTween(GameObject* target, TweenDef def) override;
};

}  // namespace lk::game

namespace lk {
template <>
struct EnumNames<game::RotateBy::Space> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order.
  static std::vector<std::string> Names() { return {"world", "self"}; }
};
template <>
struct EnumNames<game::ColorToByCustom::NamedColor> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order.
  static std::vector<std::string> Names() { return {"color", "specColor", "emission", "reflectColor"}; }
};
}  // namespace lk
