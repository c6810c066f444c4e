#pragma once
// Orthographic 2D camera: the view is centred on the camera's position and 2 * orthographicSize units tall.
// Screen coordinates are pixels with the origin at the bottom-left and y up (as world coordinates).
#include "engine/object/component.h"
#include "engine/object/math.h"

namespace lk {

class Scene;

class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the view height in world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  ~Camera() override;
  static void Reflect(TypeBuilder<Camera>& t);
  void OnEnable() override;
  void OnDisable() override;

  /// The first enabled camera tagged "MainCamera" in the scene, else its first enabled camera, else nullptr.
  static Camera* Main(const Scene* scene);
  /// Main camera of the current scene.
  static Camera* Main();

  /// World units per screen pixel for a viewport of that size (pixels).
  float UnitsPerPixel(Vec2 viewport) const;
  /// Maps a world point to screen pixels of the viewport.
  Vec2 WorldToScreen(Vec2 world, Vec2 viewport) const;
  /// Maps a screen point to the world.
  Vec2 ScreenToWorld(Vec2 screen, Vec2 viewport) const;
  /// The same through the device's screen size.
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  /// Visible world width for a viewport (height is 2 * orthographicSize).
  float ViewWidth(Vec2 viewport) const;

 private:
  Vec2 Center() const;
};

/// The device screen size as a vector (pixels).
Vec2 ScreenSize();

}  // namespace lk
