#pragma once
// Timed move commands on the tween command base: to a point given by x and y, to a place or along a
// named path at a speed, and to a random point of a rectangle.
#include <string>
#include <vector>

#include "flow/tween_command.h"

namespace lk::game {

/// Moves the target to (X, Y) in the time given; an X or Y of exactly 0 keeps the current world value.
class MoveToByCustom : public TweenCommand {
 public:
  FloatData X;
  FloatData Y;
  bool isLocal = false;

  static void Reflect(TypeBuilder<MoveToByCustom>& t);

 protected:
  TweenHandle DoTween(GameObject* target, TweenDef def) override;
};

/// Moves the target at a speed to a transform, a point, or along the NamedPath called PathName.
class MoveToBySpeed : public TweenCommand {
 public:
  FloatData _spped;  // world units per second
  TransformData _toTransform;
  Vector3Data _toPosition;
  std::string PathName;
  BooleanData GetPathReversed;
  bool isLocal = false;
  Ref<Transform> toTransformOLD;  // legacy data, moved into _toTransform when enabled
  Vec3 toPositionOLD{};           // legacy data, moved into _toPosition when enabled

  /// Moves legacy destination fields into the bindable ones, once.
  void OnEnable() override;

  static void Reflect(TypeBuilder<MoveToBySpeed>& t);

 protected:
  TweenHandle DoTween(GameObject* target, TweenDef def) override;
};

/// Moves the target at a speed to a random point of [X_Min, X_Max] x [Y_Min, Y_Max], z 0.
class RandomMove : public TweenCommand {
 public:
  /// Kept with the command for older data; the motion ignores it.
  enum class Axis { None, X, Y, Z };

  FloatData Speed;
  FloatData X_Max;
  FloatData X_Min;
  FloatData Y_Max;
  FloatData Y_Min;
  bool isLocal = false;
  Axis axis = Axis::None;

  static void Reflect(TypeBuilder<RandomMove>& t);

 protected:
  TweenHandle DoTween(GameObject* target, TweenDef def) override;
};

}  // namespace lk::game

namespace lk {
template <>
struct EnumNames<game::RandomMove::Axis> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order.
  static std::vector<std::string> Names() { return {"none", "x", "y", "z"}; }
};
}  // namespace lk
