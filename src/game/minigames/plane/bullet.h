#pragma once
// One projectile of the plane shooter: flies along its direction; a bullet bounces off an enemy, a bomb
// destroys it and counts towards the win.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/physics/trigger_listener.h"
#include "engine/time/routine.h"
#include "game/minigames/plane/bullet_type.h"

namespace lk::game {

class DaFeiJiComponent;

class Bullet : public Component, public TriggerListener {
 public:
  float Speed = 3.5f;                   // world units per second
  Vec2 ShootDiretion{0, -1};            // along the projectile's own axes
  std::shared_ptr<AudioClip> EffectAC;  // hit sound
  Ref<GameObject> effect_Go;            // shown during a bomb hit
  BulletType CurrBulletType = BulletType::ZiDan;
  Ref<lk::game::DaFeiJiComponent> DaFeiJiComponent;  // the controller, set when the pool is built

  /// Flies on.
  void Update() override;
  /// An enemy was touched: a bullet goes back to the muzzle, a bomb destroys the enemy and counts.
  void OnTriggerEnter2D(const TriggerContact& other) override;

  static void Reflect(TypeBuilder<Bullet>& t);

 private:
  Routine HitRoutine(Ref<GameObject> enemy);
};

}  // namespace lk::game
