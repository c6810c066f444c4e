/*
 * Launches birds by cycling through a ring of objects made in advance, so a launch creates nothing
 * new. Start has to fill the ring before Shoot can send anything; StartGame then opens the gate
 * IsCanShoot, and Update counts down one timer for launches and one for speed-ups. Each bird keeps
 * a reference back to the launcher, through which its own collision handling starts flowchart
 * blocks and calls StopBulletMove, which closes the gate again.
 */
#include "game/minigames/birds/bao_hu_game_componet.h"

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "flow/music_manager.h"
#include "game/base/block_start.h"
#include "game/base/command_util.h"
#include "game/minigames/birds/brid_bullet.h"

namespace lk::game {

void BaoHuGameComponet::Start() {
  // Sized before the checks: if Start gives up early, the slots hold empty references and Shoot
  // returns at its null test.
  ziDanArry.assign(kPoolSize, Ref<Brid_Bullet>());
  Brid_Bullet* source = ZiDan_Go.Get();
  Transform* point = ShootPoint.Get();
  Scene* s = scene();
  if (!source || !point || !s) {
    log::DataError("BaoHuGameComponet on " + name() + ": needs ZiDan_Go and ShootPoint", log::Channel::Game);
    return;
  }
  for (int i = 0; i < kPoolSize; ++i) {
    GameObject* go = s->Instantiate(*source->gameObject(), transform(), false);
    go->transform()->SetPosition(point->position());
    go->transform()->SetEulerAngles({0, 0, 0});
    go->SetActive(false);
    Brid_Bullet* bird = go->GetComponent<Brid_Bullet>();
    // Without this link a bird that hits its target could not reach the flowchart or stop the
    // others.
    if (bird) bird->BaoHuGameComponet = this;
    ziDanArry[static_cast<size_t>(i)] = bird;
  }
}

void BaoHuGameComponet::Update() {
  Scene* s = scene();
  if (!s) return;
  const float dt = s->clock().deltaTime();
  // Both timers run also while the game is idle, so the first speed-up may come in its first frame.
  shootCD -= dt;
  SpeedRateCD -= dt;
  if (!IsCanShoot) return;
  Shoot();
  ChangeButtetShootSpeed();
}

void BaoHuGameComponet::StartGame() {
  IsCanShoot = true;
}

void BaoHuGameComponet::GameOver() {
  IsCanShoot = false;
  StopBulletMove(nullptr);
}

// An ending that still needs its own bird on screen passes that bird as spared; nullptr matches no
// pooled bird.
void BaoHuGameComponet::StopBulletMove(Brid_Bullet* spared) {
  IsCanShoot = false;
  for (const Ref<Brid_Bullet>& r : ziDanArry)
    if (Brid_Bullet* b = r.Get(); b && b != spared) b->StopAndHide();
}

void BaoHuGameComponet::Shoot() {
  if (shootCD > 0) return;
  if (ziDanArry.size() != kPoolSize) return;
  Brid_Bullet* bird = ziDanArry[static_cast<size_t>(currZiDanIndex)].Get();
  Transform* point = ShootPoint.Get();
  if (!bird || !point) return;
  const Vec3 at = point->position();
  const float x = IsRandomPoint ? RandomRange(shootPointXMin, shootPointXMax) : at.x;
  bird->transform()->SetPosition({x, at.y, IsRandomPoint ? 0.0f : at.z});
  const bool bomb = currBulletType == BulletType::ZhaDan;
  if (auto* sr = bird->gameObject()->GetComponent<SpriteRenderer>())
    sr->sprite = bomb ? ZhaDanSprite : ZidanSprite;
  // Set before activation, because the bird's trigger handler decides by this type whether a touch
  // counts.
  bird->CurrBulletType = bomb ? BulletType::ZhaDan : BulletType::ZiDan;
  MusicManager::Instance().PlaySound(BulletAC, EffectVolume());
  bird->gameObject()->SetActive(true);
  // Slot 14 is followed by 0, so a bird comes up again after 15 launches, about 6 s at the default
  // CD of 0.4, and is moved back even if it is still flying.
  currZiDanIndex = (currZiDanIndex + 1) % kPoolSize;
  shootCD = CD;
}

void BaoHuGameComponet::ChangeButtetShootSpeed() {
  if (SpeedRateCD > 0) return;
  // Hidden birds are included, so a bird launched later is as fast as those in the air. The factor
  // compounds: with the defaults 3, 3.6, 4.32.
  for (const Ref<Brid_Bullet>& r : ziDanArry)
    if (Brid_Bullet* b = r.Get()) b->Speed *= SpeedRate + 1;
  // Assigned, not added: after 10 s of idling the timer stands at -8, yet only one speed-up
  // follows before the next full wait.
  SpeedRateCD = SpeedCD;
}

void BaoHuGameComponet::StartBlock(const std::string& blockName) {
  StartBlockIn(Flowchart.Get(), blockName);
}

void BaoHuGameComponet::Reflect(TypeBuilder<BaoHuGameComponet>& t) {
  t.Field("Flowchart", &BaoHuGameComponet::Flowchart)
      .Field("ZiDan_Go", &BaoHuGameComponet::ZiDan_Go)
      .Field("BulletAC", &BaoHuGameComponet::BulletAC)
      .Field("ZidanSprite", &BaoHuGameComponet::ZidanSprite)
      .Field("ZhaDanSprite", &BaoHuGameComponet::ZhaDanSprite)
      .Field("sw15_fs", &BaoHuGameComponet::sw15_fs)
      .Field("shootPointXMax", &BaoHuGameComponet::shootPointXMax)
      .Field("shootPointXMin", &BaoHuGameComponet::shootPointXMin)
      .Field("IsRandomPoint", &BaoHuGameComponet::IsRandomPoint)
      .Field("ShootPoint", &BaoHuGameComponet::ShootPoint)
      .Field("CD", &BaoHuGameComponet::CD)
      .Field("shootCD", &BaoHuGameComponet::shootCD)
      .Field("SpeedRateCD", &BaoHuGameComponet::SpeedRateCD)
      .Field("SpeedRate", &BaoHuGameComponet::SpeedRate)
      .Field("SpeedCD", &BaoHuGameComponet::SpeedCD)
      .Field("currBulletType", &BaoHuGameComponet::currBulletType)
      .Field("currZiDanIndex", &BaoHuGameComponet::currZiDanIndex)
      .Field("IsCanShoot", &BaoHuGameComponet::IsCanShoot)
      .Method("StartGame", &BaoHuGameComponet::StartGame)
      .Method("GameOver", &BaoHuGameComponet::GameOver);
}

}  // namespace lk::game
