/*
 * Turns the offset by the object's z rotation and adds it to its position: at 90 degrees, offset
 * (1, 0) moves it by about (0, 1).
 */
#include "game/base/own_axes.h"

#include <cmath>

#include "engine/object/transform.h"

namespace lk::game {

void MoveAlongOwnAxes(Transform* t, Vec3 offset) {
  if (!t) return;
  const float rad = t->eulerAngles().z * 3.14159265358979f / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  const Vec3 p = t->position();
  t->SetPosition({p.x + c * offset.x - s * offset.y, p.y + s * offset.x + c * offset.y, p.z + offset.z});
}

}  // namespace lk::game
