/*
 * Moves an object round a centre from Update, independently of the block, which continues straight
 * after OnEnter. While isCanMove is false the angle is kept, so the motion resumes where it
 * stopped.
 */
#include "game/commands/circle_move.h"

#include <cmath>

#include "engine/object/scene.h"
#include "game/base/command_util.h"

namespace lk::game {

void CircleMove::OnEnter() {
  if (Transform* c = CenterGO.Get()) center = c->position() + CenterOffset;
  Continue();
}

void CircleMove::Update() {
  if (!isCanMove.Get(this)) return;
  Transform* c = CenterGO.Get();
  Transform* target = TargetTransform.Get();
  if (!c || !target) return;
  // The step is per frame, not per second; only a frozen game (time scale 0) holds it.
  if (Scene* s = scene(); s && s->clock().timeScale() == 0) return;
  // Taken again on each step, so the circle follows a centre that moves.
  center = c->position() + CenterOffset;
  const float r = angle / 180.0f * 3.1415927f;
  const Vec3 p = target->position();
  // Angle 0 is to the right of the centre and 90 above it: with R 2 and centre (0, 0), 90 degrees
  // gives about (0, 2). The target keeps its own z.
  target->SetPosition({center.x + R * std::cos(r), center.y + R * std::sin(r), p.z});
  // Advanced after placing, so the first step uses the angle as it was set.
  angle += Speed + static_cast<float>(RandomInt(0, 3));
}

std::string CircleMove::GetSummary() const {
  if (!CenterGO) return "Error: No 中心点";
  if (R != 0) return "Target: " + (TargetTransform ? TargetTransform->gameObject()->name() : std::string());
  return "Error: No 半径";
}

void CircleMove::Reflect(TypeBuilder<CircleMove>& t) {
  t.Field("TargetTransform", &CircleMove::TargetTransform)
      .Field("CenterGO", &CircleMove::CenterGO)
      .Field("CenterOffset", &CircleMove::CenterOffset)
      .Field("R", &CircleMove::R)
      .Field("Speed", &CircleMove::Speed)
      .Field("center", &CircleMove::center)
      .Field("angle", &CircleMove::angle)
      .Field("isCanMove", &CircleMove::isCanMove);
}

}  // namespace lk::game
