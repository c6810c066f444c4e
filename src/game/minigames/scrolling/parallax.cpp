/*
 * Places a layer at its start position plus an offset worked out anew in each Update. The offset
 * is a share of the distance between the background sprite's centre and the camera; when there is
 * an accelerometer reading, a smoothed and turned tilt is added. SmoothDamp carries its rate from
 * frame to frame in velocity, one component for each axis.
 */
#include "game/minigames/scrolling/parallax.h"

#include <algorithm>
#include <cmath>

#include "engine/object/scene.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"

namespace lk::game {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when smoothTime is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) without calling it. With smoothTime 0.1 and dt 0.02, omega is 20, x is
  // 0.4 and e is about 0.670; from rest at 0 toward 1, the step returns about 0.062 and leaves
  // velocity near 5.36.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    // out equals target here, so the rate becomes 0; the test on dt avoids 0 / 0.
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

void Parallax::Start() {
  startPosition = transform()->position();
  // A renderer set in scene data wins over the search up the parents.
  if (backgroundSprite) return;
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* sr = t->gameObject()->GetComponent<SpriteRenderer>()) {
      backgroundSprite = sr;
      return;
    }
}

void Parallax::Update() {
  SpriteRenderer* bg = backgroundSprite.Get();
  Scene* s = scene();
  Camera* cam = s ? Camera::Main(s) : nullptr;
  if (!bg || !cam) return;
  Vec2 centre, extents;
  bg->WorldBounds(centre, extents);
  const Vec3 camPos = cam->transform()->position();
  Vec3 t{(centre.x - camPos.x) * parallaxScale.x, (centre.y - camPos.y) * parallaxScale.y, 0};
  if (std::optional<Acceleration> reading = AccelerometerReading()) {
    const float m = std::max(parallaxScale.x, parallaxScale.y);
    const float dt = s->clock().deltaTime();
    acceleration.x = SmoothDamp(acceleration.x, reading->x, velocity.x, kTiltSmoothing, dt);
    acceleration.y = SmoothDamp(acceleration.y, reading->y, velocity.y, kTiltSmoothing, dt);
    acceleration.z = SmoothDamp(acceleration.z, reading->z, velocity.z, kTiltSmoothing, dt);
    // The reading turned 45 degrees about the x axis: a phone held at a natural slant reads as level.
    const float c = std::cos(45.0f * kDegToRad), sn = std::sin(45.0f * kDegToRad);
    // For example, a smoothed reading of (0, -0.707, -0.707) turns into about (0, 0, -1), so that
    // slant adds no shift on y.
    const Vec3 turned{acceleration.x, c * acceleration.y - sn * acceleration.z,
                      sn * acceleration.y + c * acceleration.z};
    // The tilt uses the larger scale for every axis: with the defaults, 0.25 * 0.5 = 0.125, so y
    // follows the tilt even though its camera share is 0.
    const float k = m * accelerometerScale;
    t = {t.x + turned.x * k, t.y + turned.y * k, t.z + turned.z * k};
  }
  // Counting from startPosition makes this frame's offset replace the last one instead of adding
  // to it.
  transform()->SetPosition({startPosition.x + t.x, startPosition.y + t.y, startPosition.z + t.z});
}

void Parallax::Reflect(TypeBuilder<Parallax>& t) {
  t.Field("backgroundSprite", &Parallax::backgroundSprite)
      .Field("parallaxScale", &Parallax::parallaxScale)
      .Field("accelerometerScale", &Parallax::accelerometerScale)
      .Field("startPosition", &Parallax::startPosition)
      .Field("acceleration", &Parallax::acceleration)
      .Field("velocity", &Parallax::velocity);
}

}  // namespace lk::game
