#pragma once
// One bird of the bird-defence game: flies along its direction; a tap destroys it (it keeps flying for the
// moment of its puff); reaching the protected object loses the game.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/physics/trigger_listener.h"
#include "engine/time/routine.h"
#include "engine/ui/pointer_events.h"
#include "game/minigames/plane/bullet_type.h"

namespace lk::game {

class BaoHuGameComponet;

class Brid_Bullet : public Component, public TriggerListener, public PointerClickHandler {
 public:
  float Speed = 3;                      // world units per second
  Vec2 ShootDiretion{0, -1};            // along the bird's own axes
  std::shared_ptr<AudioClip> EffectAC;  // sound when destroyed
  Ref<GameObject> effect_Go;            // the first child, shown when destroyed
  BulletType CurrBulletType = BulletType::ZiDan;
  bool IsCanMove = true;
  Ref<lk::game::BaoHuGameComponet> BaoHuGameComponet;  // the launcher, set when the pool is built

  /// Takes the first child as the destroy effect.
  void Awake() override;
  /// Flies on while it may move.
  void Update() override;
  /// A tap: the destroy routine.
  void OnPointerClick(PointerEventData& e) override;
  /// The protected object reached: the game is lost (a ZhaDan bird flies on).
  void OnTriggerEnter2D(const TriggerContact& other) override;

  /// Stops the bird and hides it for good (the launcher's stop).
  void StopAndHide();

  static void Reflect(TypeBuilder<Brid_Bullet>& t);

 protected:
  /// Shows the puff, plays the sound, waits, then hides the bird and the puff.
  Routine DestroyRoutine(float seconds, bool switchCollider);
  /// Hides the bird and its effect.
  void HideWithEffect();
};

}  // namespace lk::game
