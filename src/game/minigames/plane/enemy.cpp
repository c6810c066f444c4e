/*
 * Flies an enemy down its own y axis until it touches the plane, then plays the crash and loses
 * the game. The trigger handler stops the enemy and hands over to a routine, which reaches both
 * the plane and the "lose" block through the controller.
 */
#include "game/minigames/plane/enemy.h"

#include "engine/object/scene.h"
#include "flow/music_manager.h"
#include "game/base/command_util.h"
#include "game/base/own_axes.h"
#include "game/minigames/plane/da_fei_ji_component.h"

namespace lk::game {
namespace {
constexpr float kCrashSeconds = 0.2f;
}  // namespace

void Enemy::Update() {
  Scene* s = scene();
  if (!canMove || !s) return;
  MoveAlongOwnAxes(transform(), {0, -s->clock().deltaTime() * speed, 0});
}

void Enemy::OnTriggerEnter2D(const TriggerContact& other) {
  if (!other.CompareTag("Player")) return;
  // Stops the flight before the routine starts, so the enemy stays in place while the explosion
  // shows.
  canMove = false;
  StartRoutine(CrashRoutine());
}

Routine Enemy::CrashRoutine() {
  lk::game::DaFeiJiComponent* controller = DaFeiJiComponent.Get();
  Transform* plane = controller ? controller->Player.Get() : nullptr;
  GameObject* explosion = nullptr;
  if (plane) {
    plane->gameObject()->SetActive(false);
    GameObject* source = ZhaDan_Effect.Get();
    // The plane is hidden even when there is no effect to show; the sound and the loss do not
    // depend on the explosion.
    if (source && scene()) {
      explosion = scene()->Instantiate(*source, controller->transform(), false);
      explosion->transform()->SetPosition(plane->position());
      explosion->transform()->SetEulerAngles({0, 0, 0});
      explosion->SetActive(true);
    }
  }
  // Held as a Ref across the wait, so an explosion destroyed in the meantime is noticed by the
  // null test.
  Ref<GameObject> shown = explosion;
  MusicManager::Instance().PlaySound(EffectAC, EffectVolume());
  co_await WaitForSeconds(kCrashSeconds);
  if (GameObject* e = shown.Get()) e->SetActive(false);
  if (lk::game::DaFeiJiComponent* c = DaFeiJiComponent.Get()) c->StartBlock("lose");
}

void Enemy::Reflect(TypeBuilder<Enemy>& t) {
  t.Field("speed", &Enemy::speed)
      .Field("DaFeiJiComponent", &Enemy::DaFeiJiComponent)
      .Field("EffectAC", &Enemy::EffectAC)
      .Field("ZhaDan_Effect", &Enemy::ZhaDan_Effect)
      .Field("canMove", &Enemy::canMove);
}

}  // namespace lk::game
