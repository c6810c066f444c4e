/*
 * Moves a bird a little each frame and turns taps and collisions into its end. A tap runs a timed
 * routine that hides only this bird, while a collision goes through the launcher and stops the
 * whole pool. Birds are hidden, not destroyed, so the launcher can use them again.
 */
#include "game/minigames/birds/brid_bullet.h"

#include "engine/object/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "flow/music_manager.h"
#include "game/base/command_util.h"
#include "game/base/own_axes.h"
#include "game/minigames/birds/bao_hu_game_componet.h"

namespace lk::game {
namespace {
constexpr float kDestroySeconds = 0.15f;
}  // namespace

void Brid_Bullet::Awake() {
  if (Transform* first = transform()->GetChild(0)) effect_Go = first->gameObject();
}

void Brid_Bullet::Update() {
  Scene* s = scene();
  if (!IsCanMove || !s) return;
  // Scaling by the frame time keeps the speed independent of the frame rate: at speed 3, a 0.02 s
  // frame moves 0.06 units.
  const float step = s->clock().deltaTime() * Speed;
  MoveAlongOwnAxes(transform(), {ShootDiretion.x * step, ShootDiretion.y * step, 0});
}

void Brid_Bullet::OnPointerClick(PointerEventData&) {
  StartRoutine(DestroyRoutine(kDestroySeconds, false));
}

void Brid_Bullet::OnTriggerEnter2D(const TriggerContact& other) {
  if (CurrBulletType != BulletType::ZiDan || !other.CompareTag("Enemy")) return;
  MusicManager::Instance().PlaySound(EffectAC, EffectVolume());
  lk::game::BaoHuGameComponet* launcher = BaoHuGameComponet.Get();
  if (!launcher) return;
  // IsLose is set before the block starts, so commands in "lose" already see it as true.
  if (lk::Flowchart* fc = launcher->Flowchart.Get()) fc->SetBooleanVariable("IsLose", true);
  launcher->StartBlock("lose");
  // Nothing is spared here, so this bird is hidden with the rest.
  launcher->StopBulletMove(nullptr);
}

void Brid_Bullet::StopAndHide() {
  IsCanMove = false;
  gameObject()->SetActive(false);
}

void Brid_Bullet::HideWithEffect() {
  if (GameObject* fx = effect_Go.Get()) fx->SetActive(false);
  gameObject()->SetActive(false);
}

Routine Brid_Bullet::DestroyRoutine(float seconds, bool switchCollider) {
  // With switchCollider false, box stays null and both collider steps are skipped, so a plain bird
  // can still trigger contacts during the wait.
  auto* box = switchCollider ? gameObject()->GetComponent<BoxCollider2D>() : nullptr;
  if (box) box->SetEnabled(false);
  if (GameObject* fx = effect_Go.Get()) fx->SetActive(true);
  MusicManager::Instance().PlaySound(EffectAC, EffectVolume());
  // The bird keeps flying during its puff: one tapped just before the protected object still reaches it.
  co_await WaitForSeconds(seconds);
  // Switched back on before hiding, so the object does not stay without a collider for a later
  // use.
  if (box) box->SetEnabled(true);
  HideWithEffect();
}

void Brid_Bullet::Reflect(TypeBuilder<Brid_Bullet>& t) {
  t.Field("Speed", &Brid_Bullet::Speed)
      .Field("ShootDiretion", &Brid_Bullet::ShootDiretion)
      .Field("EffectAC", &Brid_Bullet::EffectAC)
      .Field("effect_Go", &Brid_Bullet::effect_Go)
      .Field("CurrBulletType", &Brid_Bullet::CurrBulletType)
      .Field("IsCanMove", &Brid_Bullet::IsCanMove)
      .Field("BaoHuGameComponet", &Brid_Bullet::BaoHuGameComponet);
}

}  // namespace lk::game
