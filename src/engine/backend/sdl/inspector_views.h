#pragma once
// The inspector's views of the engine's own objects (the object tree with its fields, collider outlines)
// and the mapping from the game's picture to window points they draw with. Inspector code only.
#include <imgui.h>

#include "engine/backend/sdl/sdl_inspector.h"

namespace lk {
class GameObject;
class Scene;
}  // namespace lk

namespace lk::sdl {

/// A point of the game area (pixels, origin bottom-left) in window points (origin top-left).
ImVec2 GameToWindow(const GameArea& area, Vec2 game);
/// The scene's objects as a tree; each open object lists its components and their fields, editable.
void DrawObjectTree(Scene& scene);
/// One object's components and fields, open (the object the last press hit).
void DrawObjectDetails(GameObject& go);
/// Outlines of every enabled 2D collider of the scene over the game's picture.
void DrawColliderOutlines(Scene& scene, const GameArea& area);

}  // namespace lk::sdl
