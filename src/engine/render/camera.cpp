/*
 * Converts between world units and screen pixels for an orthographic view, and finds the camera to
 * use for a scene. Cameras enter a shared list in OnEnable and leave it in OnDisable; Main
 * searches that list. The conversions take their scale from UnitsPerPixel, so WorldToScreen and
 * ScreenToWorld undo each other.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/platform/device.h"

namespace lk {

namespace {
// Enabled cameras in the order they were enabled; there are one or two, so a list is enough.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

void Camera::OnEnable() {
  EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
  auto& list = EnabledCameras();
  // Does nothing when the camera is absent, so the destructor can call it after an ordinary
  // disable.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera::~Camera() {
  OnDisable();
}  // never leave a dangling entry, whatever way it went

Camera* Camera::Main(const Scene* scene) {
  Camera* first = nullptr;
  for (Camera* c : EnabledCameras()) {
    if (c->IsDestroying() || c->scene() != scene) continue;
    if (c->gameObject()->tag() == "MainCamera") return c;
    // Remembered, not returned: a tagged camera may still follow.
    if (!first) first = c;
  }
  return first;
}

Camera* Camera::Main() {
  return Main(Scene::Current());
}

Vec2 Camera::Center() const {
  return transform()->position().XY();
}

float Camera::UnitsPerPixel(Vec2 viewport) const {
  // The floors keep the scale finite and above zero, since WorldToScreen divides by it. Size 5 in
  // a viewport 1000 pixels high gives 0.01 units per pixel.
  const float h = viewport.y > 0 ? viewport.y : 1;
  const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return 2 * size / h;
}

Vec2 Camera::WorldToScreen(Vec2 world, Vec2 viewport) const {
  const float ppu = 1 / UnitsPerPixel(viewport);
  return (world - Center()) * ppu + viewport * 0.5f;
}

Vec2 Camera::ScreenToWorld(Vec2 screen, Vec2 viewport) const {
  return (screen - viewport * 0.5f) * UnitsPerPixel(viewport) + Center();
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  return WorldToScreen(world, ScreenSize());
}
Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  return ScreenToWorld(screen, ScreenSize());
}

float Camera::ViewWidth(Vec2 viewport) const {
  return viewport.x * UnitsPerPixel(viewport);
}

Vec2 ScreenSize() {
  return {static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight())};
}

}  // namespace lk
