#pragma once
// Moving an object along its own axes: the offset turns with the object's world rotation (not its scale).
#include "engine/object/math.h"

namespace lk {
class Transform;
}  // namespace lk

namespace lk::game {

/// Moves t by offset measured along its own x and y axes (z unchanged by the rotation).
void MoveAlongOwnAxes(Transform* t, Vec3 offset);

}  // namespace lk::game
