#pragma once
// One enemy of the plane shooter: flies down; reaching the plane blows it up and starts "lose".
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/physics/trigger_listener.h"
#include "engine/time/routine.h"

namespace lk::game {

class DaFeiJiComponent;

class Enemy : public Component, public TriggerListener {
 public:
  float speed = 2;                                   // world units per second, down its own axes
  Ref<lk::game::DaFeiJiComponent> DaFeiJiComponent;  // the controller (scene data)
  std::shared_ptr<AudioClip> EffectAC;               // explosion sound
  Ref<GameObject> ZhaDan_Effect;                     // template of the explosion
  bool canMove = true;

  /// Flies down while it may move.
  void Update() override;
  /// The plane was reached: the crash.
  void OnTriggerEnter2D(const TriggerContact& other) override;

  static void Reflect(TypeBuilder<Enemy>& t);

 private:
  Routine CrashRoutine();
};

}  // namespace lk::game
