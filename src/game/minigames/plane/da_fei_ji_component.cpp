/*
 * Steers the plane and fires from a ring of reusable projectiles. Start prepares the muzzle and
 * the ring, which Shoot needs; Update only runs the cool-down, while movement and firing happen
 * when the Ctrl and button methods are called. Projectiles hold a reference back to this object
 * and report bomb hits through OnBombHit, which leads to the win; the loss arrives from outside
 * through StartBlock.
 */
#include "game/minigames/plane/da_fei_ji_component.h"

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "flow/music_manager.h"
#include "game/base/block_start.h"
#include "game/base/command_util.h"
#include "game/base/own_axes.h"
#include "game/minigames/plane/bullet.h"
#include "game/screen/screen_mgr.h"

namespace lk::game {

float DaFeiJiComponent::MoveBoundFor(float canvasWidth) {
  // 149 canvas units keep the plane's own width and a margin inside the screen.
  return (canvasWidth - 149.0f) * 0.5f / 100.0f;
}

void DaFeiJiComponent::Start() {
  ziDanArry.assign(kPoolSize, Ref<GameObject>());
  Transform* plane = Player.Get();
  shootPoint = plane ? plane->GetChild(0) : nullptr;
  // Started before the checks below, so the bound is measured even when the pool cannot be built.
  StartRoutine(MeasureMoveBound());
  GameObject* source = ZiDan_Go.Get();
  Scene* s = scene();
  if (!source || !s || !shootPoint) {
    log::DataError("DaFeiJiComponent on " + name() + ": needs ZiDan_Go and a Player with a muzzle child",
                   log::Channel::Game);
    return;
  }
  const Vec3 muzzle = shootPoint->position();
  for (int i = 0; i < kPoolSize; ++i) {
    GameObject* go = s->Instantiate(*source, transform(), false);
    go->transform()->SetPosition(muzzle);
    go->transform()->SetEulerAngles({0, 0, 0});
    go->SetActive(false);
    // A bomb needs this link to count its hit, and a bullet to find the muzzle again.
    if (auto* b = go->GetComponent<Bullet>()) b->DaFeiJiComponent = this;
    ziDanArry[static_cast<size_t>(i)] = go;
  }
}

Routine DaFeiJiComponent::MeasureMoveBound() {
  // Waiting until the frame ends gives the screen manager time to measure the canvas first.
  co_await WaitForEndOfFrame();
  // Without a screen manager (or before it has measured the canvas) the bound keeps its default.
  const ScreenMgr* screen = ScreenMgr::Instance();
  if (screen && screen->CanvasWidth > 0) maxMovePoint = MoveBoundFor(screen->CanvasWidth);
}

void DaFeiJiComponent::Update() {
  Scene* s = scene();
  if (s) shootCD -= s->clock().deltaTime();
}

void DaFeiJiComponent::MoveSideways(float direction) {
  Transform* plane = Player.Get();
  Scene* s = scene();
  if (!plane || !s) return;
  // The bound is tested before the step, so one step may carry the plane a little past it.
  const float x = plane->position().x;
  // Only the side being moved towards is tested, so a plane past the bound can still come back: at
  // x = 2.46 with the bound 2.455, a step right is refused and a step left is allowed.
  if (direction < 0 ? x < -maxMovePoint : x > maxMovePoint) return;
  MoveAlongOwnAxes(plane, {direction * s->clock().deltaTime() * Speed, 0, 0});
}

void DaFeiJiComponent::CtrlLeftMove() {
  MoveSideways(-1);
}

void DaFeiJiComponent::CtrlRightMove() {
  MoveSideways(1);
}

void DaFeiJiComponent::OnZiDan_BtClick() {
  // The kind is stored even if the cool-down then refuses the shot, so a later direct call of
  // Shoot fires the kind chosen last.
  currBulletType = BulletType::ZiDan;
  Shoot();
}

void DaFeiJiComponent::OnZhaDan_BtClick() {
  currBulletType = BulletType::ZhaDan;
  Shoot();
}

void DaFeiJiComponent::Shoot() {
  // The early returns leave the slot index and the cool-down untouched, so a refused shot uses up
  // nothing.
  if (shootCD > 0) return;
  if (ziDanArry.size() != kPoolSize || !shootPoint) return;
  GameObject* go = ziDanArry[static_cast<size_t>(currZiDanIndex)].Get();
  if (!go) return;
  // A projectile still in flight is taken back to the muzzle when its slot comes up again.
  go->transform()->SetPosition(shootPoint->position());
  const bool bomb = currBulletType == BulletType::ZhaDan;
  if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->sprite = bomb ? ZhaDanSprite : ZidanSprite;
  if (auto* b = go->GetComponent<Bullet>()) b->CurrBulletType = bomb ? BulletType::ZhaDan : BulletType::ZiDan;
  MusicManager::Instance().PlaySound(BulletAC, EffectVolume());
  go->SetActive(true);
  // Slot 9 is followed by 0; at the default CD of 0.2 a slot can come up again after about 2 s.
  currZiDanIndex = (currZiDanIndex + 1) % kPoolSize;
  shootCD = CD;
}

void DaFeiJiComponent::OnBombHit() {
  // With the default of 3, the hits leave 2, 1 and 0, and the third one starts "win".
  --EnemyCount;
  if (EnemyCount <= 0) StartBlock("win");
}

void DaFeiJiComponent::StartBlock(const std::string& blockName) {
  StartBlockIn(Flowchart.Get(), blockName);
}

// shootPoint and ziDanArry are not listed, as Start works them out from Player and ZiDan_Go.
void DaFeiJiComponent::Reflect(TypeBuilder<DaFeiJiComponent>& t) {
  t.Field("Flowchart", &DaFeiJiComponent::Flowchart)
      .Field("ZiDan_Bt", &DaFeiJiComponent::ZiDan_Bt)
      .Field("ZhaDan_Bt", &DaFeiJiComponent::ZhaDan_Bt)
      .Field("ZiDan_Go", &DaFeiJiComponent::ZiDan_Go)
      .Field("ZidanSprite", &DaFeiJiComponent::ZidanSprite)
      .Field("ZhaDanSprite", &DaFeiJiComponent::ZhaDanSprite)
      .Field("Player", &DaFeiJiComponent::Player)
      .Field("BulletAC", &DaFeiJiComponent::BulletAC)
      .Field("Speed", &DaFeiJiComponent::Speed)
      .Field("CD", &DaFeiJiComponent::CD)
      .Field("EnemyCount", &DaFeiJiComponent::EnemyCount)
      .Field("shootCD", &DaFeiJiComponent::shootCD)
      .Field("maxMovePoint", &DaFeiJiComponent::maxMovePoint)
      .Field("currBulletType", &DaFeiJiComponent::currBulletType)
      .Field("currZiDanIndex", &DaFeiJiComponent::currZiDanIndex)
      .Method("CtrlLeftMove", &DaFeiJiComponent::CtrlLeftMove)
      .Method("CtrlRightMove", &DaFeiJiComponent::CtrlRightMove)
      .Method("OnZiDan_BtClick", &DaFeiJiComponent::OnZiDan_BtClick)
      .Method("OnZhaDan_BtClick", &DaFeiJiComponent::OnZhaDan_BtClick)
      .Method("Shoot", &DaFeiJiComponent::Shoot);
}

}  // namespace lk::game
