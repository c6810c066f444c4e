/*
 * Flies a pooled projectile and settles what happens when it touches an enemy. The type that the
 * controller sets at each shot picks the branch: a bullet only withdraws itself, while a bomb
 * hides the enemy, reports to the controller and withdraws after a short effect. Neither is
 * destroyed, so its pool slot stays usable.
 */
#include "game/minigames/plane/bullet.h"

#include "engine/object/scene.h"
#include "flow/music_manager.h"
#include "game/base/command_util.h"
#include "game/base/own_axes.h"
#include "game/minigames/plane/da_fei_ji_component.h"

namespace lk::game {
namespace {
constexpr float kHitSeconds = 0.2f;
}  // namespace

void Bullet::Update() {
  Scene* s = scene();
  if (!s) return;
  const float step = s->clock().deltaTime() * Speed;
  MoveAlongOwnAxes(transform(), {ShootDiretion.x * step, ShootDiretion.y * step, 0});
}

void Bullet::OnTriggerEnter2D(const TriggerContact& other) {
  if (!other.CompareTag("Enemy")) return;
  lk::game::DaFeiJiComponent* controller = DaFeiJiComponent.Get();
  if (CurrBulletType == BulletType::ZiDan) {
    // Bullets bounce off: the projectile is taken back and the enemy flies on.
    gameObject()->SetActive(false);
    // Shoot sets the position again before the next use, so a missing controller or muzzle does no
    // harm here.
    if (controller && controller->shootPoint) transform()->SetPosition(controller->shootPoint->position());
    return;
  }
  StartRoutine(HitRoutine(other.gameObject));
  // The win starts at once, before the hit routine ends.
  if (controller) controller->OnBombHit();
}

Routine Bullet::HitRoutine(Ref<GameObject> enemy) {
  if (GameObject* e = enemy.Get()) e->SetActive(false);
  if (GameObject* fx = effect_Go.Get()) fx->SetActive(true);
  MusicManager::Instance().PlaySound(EffectAC, EffectVolume());
  // Update keeps moving the bomb during this wait, about 0.7 units at the default speed of 3.5.
  co_await WaitForSeconds(kHitSeconds);
  if (GameObject* fx = effect_Go.Get()) fx->SetActive(false);
  gameObject()->SetActive(false);
}

void Bullet::Reflect(TypeBuilder<Bullet>& t) {
  t.Field("Speed", &Bullet::Speed)
      .Field("ShootDiretion", &Bullet::ShootDiretion)
      .Field("EffectAC", &Bullet::EffectAC)
      .Field("effect_Go", &Bullet::effect_Go)
      .Field("CurrBulletType", &Bullet::CurrBulletType)
      .Field("DaFeiJiComponent", &Bullet::DaFeiJiComponent);
}

}  // namespace lk::game
