#pragma once
// Shifts a background layer against the camera (and, on a device with an accelerometer, by its tilt) to
// give a scene depth.
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace lk::game {

class Parallax : public Component {
 public:
  /// Smoothing time of the tilt reading, seconds.
  static constexpr float kTiltSmoothing = 0.1f;

  Ref<SpriteRenderer> backgroundSprite;  // whose centre is compared with the camera
  Vec2 parallaxScale{0.25f, 0};          // share of the camera offset applied on x and on y
  float accelerometerScale = 0.5f;       // weight of the tilt offset
  Vec3 startPosition{};                  // this layer's world position at start
  Vec3 acceleration{};                   // smoothed accelerometer reading
  Vec3 velocity{};                       // rate kept by the smoothing

  /// Takes the start position and, when unset, the nearest sprite renderer on this object or above.
  void Start() override;
  /// Places the layer by the camera offset (and the tilt).
  void Update() override;

  static void Reflect(TypeBuilder<Parallax>& t);
};

/// One smooth-damp step of current toward target (the critically damped spring of camera smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace lk::game
