#pragma once
// Where a play script or the console taps: an object found by name (the one that can be seen first), an
// inventory slot or a point of the interface canvas, as a point on the screen.
#include <optional>
#include <string>

#include "engine/object/math.h"

namespace lk {
class GameObject;
class Scene;
}  // namespace lk

namespace lk::app {

/// The active object of that name under no fully transparent canvas group, else any active one; none.
GameObject* FindVisibleObject(Scene& scene, const std::string& name);
/// Canvas reference units (640 x 1136, origin top-left, y down) to screen pixels (origin bottom-left).
Vec2 CanvasPointToScreen(Vec2 canvas);
/// Screen pixels (origin bottom-left) to canvas reference units (origin top-left, y down).
Vec2 ScreenPointToCanvas(Vec2 screen);
/// The screen point of "X,Y" (canvas units), "slot:N" or an object's name; none with error set.
std::optional<Vec2> ScreenPointOf(Scene& scene, const std::string& where, std::string* error);
/// Where a finger taps an object: the centre of its rectangle (through its canvas) or of its collider
/// (through the main camera), else its position; none with error set when there is no camera.
std::optional<Vec2> ObjectScreenPoint(Scene& scene, const GameObject& object, std::string* error);

}  // namespace lk::app
