/*
 * Each command fills in the last details of the tween definition handed to DoTween, asks the tween
 * manager to start it, and returns the handle to the base class. The command's own fields choose
 * the space, the axes or the kind of tween.
 */
#include "game/commands/tween_commands.h"

namespace lk::game {

// ---- RotateBy ----

void RotateBy::OnEnable() {
  TweenCommand::OnEnable();
  // Runs ahead of any tween started after enabling, since DoTween reads only _offset and never the
  // legacy vector.
  MoveLegacyValue(offsetOLD, _offset);
}

TweenHandle RotateBy::DoTween(GameObject* target, TweenDef def) {
  def.space = space == Space::World ? TweenSpace::World : TweenSpace::Local;
  return Tweens().RotateByTurns(target, _offset.Get(this), std::move(def));
}

void RotateBy::Reflect(TypeBuilder<RotateBy>& t) {
  t.Base<TweenCommand>()
      .Field("_offset", &RotateBy::_offset)
      .Field("space", &RotateBy::space)
      .Field("offsetOLD", &RotateBy::offsetOLD);
}

// ---- ScaleToByAxis ----

TweenHandle ScaleToByAxis::DoTween(GameObject* target, TweenDef def) {
  ApplyDurationMode(def);
  // Starting from the current local scale keeps the other axes: at (2, 3, 1), axis "y" with value
  // 5 gives the goal (2, 5, 1).
  Vec3 scale = target->transform()->localScale();
  const float v = value.Get(this);
  // Exact, case-sensitive: "X" scales nothing, and the tween still runs for its time.
  if (axis == "x") {
    scale.x = v;
    def.axes = kAxisX;
  } else if (axis == "y") {
    scale.y = v;
    def.axes = kAxisY;
  } else {
    def.axes = 0;
  }
  return Tweens().ScaleTo(target, scale, std::move(def));
}

void ScaleToByAxis::Reflect(TypeBuilder<ScaleToByAxis>& t) {
  t.Base<TweenCommand>().Field("axis", &ScaleToByAxis::axis).Field("value", &ScaleToByAxis::value);
}

// ---- ColorToByCustom ----

TweenHandle ColorToByCustom::DoTween(GameObject* target, TweenDef def) {
  // With usedColor set, the tween covers all channels, so the alpha comes from color and a is
  // ignored.
  if (usedColor) return Tweens().ColorTo(target, color, std::move(def), kColorAll);
  return Tweens().AlphaTo(target, a, std::move(def));
}

void ColorToByCustom::Reflect(TypeBuilder<ColorToByCustom>& t) {
  t.Base<TweenCommand>()
      .Field("a", &ColorToByCustom::a)
      .Field("color", &ColorToByCustom::color)
      .Field("enumType", &ColorToByCustom::enumType)
      .Field("usedColor", &ColorToByCustom::usedColor);
}

}  // namespace lk::game
