/*
 * Turns the settings of three move commands into tweens. Each DoTween receives a prepared
 * TweenDef, adds the space and, for the two speed-based moves, the speed, then hands it to the
 * tween system and returns the handle to the tween command base. Settings are read when the tween
 * is made, so each run uses the values of that moment.
 */
#include "game/commands/move_commands.h"

#include "engine/platform/log.h"
#include "game/base/command_util.h"
#include "tween/named_path.h"

namespace lk::game {

// ---- MoveToByCustom ----

TweenHandle MoveToByCustom::DoTween(GameObject* target, TweenDef def) {
  // 0 means "keep this axis", read from the world position even for a local move.
  const Vec3 current = target->transform()->position();
  const float x = X.Get(this);
  const float y = Y.Get(this);
  // Each axis is decided on its own and z always stays. With X = 3, Y = 0 and the target at (1, 2,
  // 5), the destination is (3, 2, 5).
  const Vec3 to{x == 0 ? current.x : x, y == 0 ? current.y : y, current.z};
  def.space = isLocal ? TweenSpace::Local : TweenSpace::World;
  return Tweens().MoveTo(target, to, std::move(def));
}

void MoveToByCustom::Reflect(TypeBuilder<MoveToByCustom>& t) {
  t.Base<TweenCommand>()
      .Field("X", &MoveToByCustom::X)
      .Field("Y", &MoveToByCustom::Y)
      .Field("isLocal", &MoveToByCustom::isLocal);
}

// ---- MoveToBySpeed ----

void MoveToBySpeed::OnEnable() {
  TweenCommand::OnEnable();
  // DoTween reads only the bindable fields, so the older values have to be moved over before the
  // first run.
  MoveLegacyValue(toTransformOLD, _toTransform);
  MoveLegacyValue(toPositionOLD, _toPosition);
}

TweenHandle MoveToBySpeed::DoTween(GameObject* target, TweenDef def) {
  def.useSpeed = true;
  def.speed = _spped.Get(this);
  def.space = isLocal ? TweenSpace::Local : TweenSpace::World;
  // A PathName takes precedence over both destinations. Without one, _toTransform wins over
  // _toPosition, and its position is read once here.
  if (PathName.empty()) {
    Transform* to = _toTransform.Get(this).Get();
    return Tweens().MoveTo(target, to ? to->position() : _toPosition.Get(this), std::move(def));
  }
  if (!FindNamedPath(PathName)) {
    // No tween then, so the base goes on at once instead of waiting for a callback that never comes.
    log::Error(Describe() + ": no NamedPath is registered as \"" + PathName + "\"; going on",
               log::Channel::Flow);
    return {};
  }
  return Tweens().MoveAlongPath(target, PathName, GetPathReversed.Get(this), std::move(def));
}

void MoveToBySpeed::Reflect(TypeBuilder<MoveToBySpeed>& t) {
  t.Base<TweenCommand>()
      .Field("_spped", &MoveToBySpeed::_spped)
      .Field("_toTransform", &MoveToBySpeed::_toTransform)
      .Field("_toPosition", &MoveToBySpeed::_toPosition)
      .Field("PathName", &MoveToBySpeed::PathName)
      .Field("GetPathReversed", &MoveToBySpeed::GetPathReversed)
      .Field("isLocal", &MoveToBySpeed::isLocal)
      .Field("toTransformOLD", &MoveToBySpeed::toTransformOLD)
      .Field("toPositionOLD", &MoveToBySpeed::toPositionOLD);
}

// ---- RandomMove ----

TweenHandle RandomMove::DoTween(GameObject* target, TweenDef def) {
  def.name.clear();  // random moves are never named
  def.useSpeed = true;
  def.speed = Speed.Get(this);
  def.space = isLocal ? TweenSpace::Local : TweenSpace::World;
  // A new point is drawn on every run, x before y because a braced list is evaluated in order.
  // Ranges of -2 to 2 and 0 to 1 could give (1.5, 0.25, 0); z is 0 whatever the target's own z is.
  const Vec3 to{RandomRange(X_Min.Get(this), X_Max.Get(this)), RandomRange(Y_Min.Get(this), Y_Max.Get(this)),
                0};
  return Tweens().MoveTo(target, to, std::move(def));
}

void RandomMove::Reflect(TypeBuilder<RandomMove>& t) {
  t.Base<TweenCommand>()
      .Field("Speed", &RandomMove::Speed)
      .Field("X_Max", &RandomMove::X_Max)
      .Field("X_Min", &RandomMove::X_Min)
      .Field("Y_Max", &RandomMove::Y_Max)
      .Field("Y_Min", &RandomMove::Y_Min)
      .Field("isLocal", &RandomMove::isLocal)
      .Field("axis", &RandomMove::axis);
}

}  // namespace lk::game
