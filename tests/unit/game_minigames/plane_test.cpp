/*
 * Checks the plane shooter: its cool-down, its pool of ten shots, the enemy count that leads to
 * the win, the movement bound and the loss on a crash. The fixture builds a plane with a muzzle
 * and an inactive template shot, then runs one frame so that the controller fills its pool. Hits
 * are mostly handed straight to a bullet through ContactWith(), which keeps them independent of
 * flight time; the crash test lets the physics step find the contact.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/minigames/plane/bullet.h"
#include "game/minigames/plane/da_fei_ji_component.h"
#include "game/minigames/plane/enemy.h"
#include "game/screen/screen_mgr.h"
#include "unit/game_minigames/minigame_fixture.h"

namespace lk::game::test {
namespace {

class PlaneTest : public MiniGameTest {
 protected:
  PlaneTest() {
    AddBlock("win");
    AddBlock("lose");
    GameObject* root = scene.CreateObject("Game");
    plane = Box("Plane", {0, -2, 0}, {1, 0.8f}, "Player", root->transform());
    muzzle = scene.CreateObject("Muzzle", plane->transform());
    muzzle->transform()->SetLocalPosition({0, 0.5f, 0});
    shot = Box("Shot", {0, 0, 0}, {0.3f, 0.3f}, "", root->transform());
    shot->AddComponent<SpriteRenderer>();
    auto* b = shot->AddComponent<Bullet>();
    b->ShootDiretion = {0, 1};
    shot->SetActive(false);
    game = root->AddComponent<DaFeiJiComponent>();
    game->Flowchart = fc;
    game->ZiDan_Go = shot;
    game->Player = plane->transform();
    game->Speed = 3;
    Frames(1);
  }

  Bullet* Slot(int i) const { return game->ziDanArry[static_cast<size_t>(i)]->GetComponent<Bullet>(); }
  // Fills in just the object and its tag, so a test can report a hit at a chosen moment without
  // the two colliders meeting.
  TriggerContact ContactWith(GameObject* go) const {
    TriggerContact c;
    c.gameObject = go;
    c.tag = go->tag();
    return c;
  }

  GameObject* plane = nullptr;
  GameObject* muzzle = nullptr;
  GameObject* shot = nullptr;
  DaFeiJiComponent* game = nullptr;
};

TEST_F(PlaneTest, CoolDownLetsOnlyTheFirstOfTwoQuickShotsThroughAndTheEleventhReusesSlotZero) {
  ASSERT_EQ(game->ziDanArry.size(), 10u);
  for (const auto& r : game->ziDanArry) EXPECT_FALSE(r->activeSelf());
  game->OnZiDan_BtClick();
  Frames(6);  // 0.1 s: still cooling down
  game->OnZhaDan_BtClick();
  EXPECT_TRUE(game->ziDanArry[0]->activeSelf());
  EXPECT_FALSE(game->ziDanArry[1]->activeSelf());
  EXPECT_EQ(Slot(0)->CurrBulletType, BulletType::ZiDan);
  EXPECT_EQ(game->currZiDanIndex, 1);

  for (int shotNo = 2; shotNo <= 10; ++shotNo) {
    Frames(13);  // just over the 0.2 s cool-down
    game->Shoot();
  }
  // Ten accepted shots have used slots 0 to 9, so the index has wrapped round.
  EXPECT_EQ(game->currZiDanIndex, 0);
  const float flown = Slot(0)->transform()->position().y;
  EXPECT_GT(flown, muzzle->transform()->position().y + 1.0f);
  Frames(13);
  game->Shoot();  // the eleventh: slot 0 again, taken back to the muzzle while still in flight
  // No frame has run since the shot, so the position must equal the muzzle's exactly.
  EXPECT_FLOAT_EQ(Slot(0)->transform()->position().y, muzzle->transform()->position().y);
  EXPECT_EQ(game->currZiDanIndex, 1);
}

TEST_F(PlaneTest, BulletsBounceOffAndOnlyTheThirdBombHitStartsWin) {
  // One enemy more than the three hits needed: the win follows EnemyCount, not the number of
  // enemies left in the scene.
  GameObject* enemies[4];
  for (int i = 0; i < 4; ++i) enemies[i] = Box("Storm", {0, 3, 0}, {1, 0.8f}, "Enemy");
  game->OnZiDan_BtClick();
  Slot(0)->OnTriggerEnter2D(ContactWith(enemies[0]));
  EXPECT_TRUE(enemies[0]->activeSelf());
  EXPECT_FALSE(Slot(0)->gameObject()->activeSelf());
  EXPECT_EQ(game->EnemyCount, 3);

  game->currBulletType = BulletType::ZhaDan;
  for (int i = 0; i < 3; ++i) {
    Frames(13);
    game->Shoot();
    // Shoot() has already moved the index on, so the bomb is in the slot before it, and index 0
    // means slot 9. After the first bomb the index is 2 and the bomb is in slot 1, as the bullet
    // took slot 0.
    Bullet* bomb = Slot(game->currZiDanIndex == 0 ? 9 : game->currZiDanIndex - 1);
    // A plane or anything untagged is not an enemy.
    bomb->OnTriggerEnter2D(ContactWith(plane));
    EXPECT_EQ(game->EnemyCount, 3 - i);
    bomb->OnTriggerEnter2D(ContactWith(enemies[i]));
    EXPECT_FALSE(enemies[i]->activeSelf());
    EXPECT_EQ(Runs("win"), i == 2 ? 1 : 0) << "after bomb hit " << i + 1;
  }
  EXPECT_EQ(game->EnemyCount, 0);
}

TEST_F(PlaneTest, ABombStillInItsHitMomentCountsASecondEnemy) {
  GameObject* a = Box("A", {0, 3, 0}, {1, 1}, "Enemy");
  GameObject* b = Box("B", {0, 3, 0}, {1, 1}, "Enemy");
  game->OnZhaDan_BtClick();
  Slot(0)->OnTriggerEnter2D(ContactWith(a));
  Frames(6);  // 0.1 s into its 0.2 s hit routine
  EXPECT_TRUE(Slot(0)->gameObject()->activeSelf());
  Slot(0)->OnTriggerEnter2D(ContactWith(b));
  // The count starts at 3 and both hits were counted: 3 - 2 = 1.
  EXPECT_EQ(game->EnemyCount, 1);
  Frames(12);
  EXPECT_FALSE(Slot(0)->gameObject()->activeSelf());
}

TEST_F(PlaneTest, TheMovementBoundComesFromTheCanvasWidth) {
  // Both values fit width / 200 - 0.745: 640 / 200 = 3.2 gives 2.455, and 750 / 200 = 3.75 gives
  // 3.005.
  EXPECT_NEAR(DaFeiJiComponent::MoveBoundFor(640), 2.455f, 1e-5f);
  EXPECT_NEAR(DaFeiJiComponent::MoveBoundFor(750), 3.005f, 1e-5f);
  game->maxMovePoint = DaFeiJiComponent::MoveBoundFor(750);
  // 200 steps of 0.05 could cover 10 units, so it is the bound that stops the plane near 3.
  for (int i = 0; i < 200; ++i) {
    game->CtrlRightMove();
    Frames(1);
  }
  const float step = 3.0f / 60.0f;
  const float x = plane->transform()->position().x;
  EXPECT_GT(x, 3.005f);
  EXPECT_LE(x, 3.005f + step + 1e-4f);  // tested before the step: at most one step past the bound
  for (int i = 0; i < 400; ++i) {
    game->CtrlLeftMove();
    Frames(1);
  }
  EXPECT_GE(plane->transform()->position().x, -3.005f - step - 1e-4f);
}

TEST_F(PlaneTest, TheControllerTakesItsBoundFromTheScreenManagersCanvasWidth) {
  EXPECT_FLOAT_EQ(game->maxMovePoint, 2.455f);  // no screen manager: the default stays
  auto* screen = scene.CreateObject("UICanvas")->AddComponent<ScreenMgr>();
  screen->CanvasWidth = 750;
  // The first controller has already had its first frame without a screen manager, so a new one is
  // needed to see the width being read.
  auto* second = scene.CreateObject("Game2")->AddComponent<DaFeiJiComponent>();
  second->Player = plane->transform();
  Frames(1);
  EXPECT_NEAR(second->maxMovePoint, 3.005f, 1e-5f);
}

TEST_F(PlaneTest, AnEnemyReachingThePlaneLosesEvenAfterTheWin) {
  GameObject* crash = scene.CreateObject("Crash");
  crash->SetActive(false);
  GameObject* storm = Box("Storm", {0, 0, 0}, {1, 0.8f}, "Enemy");
  auto* enemy = storm->AddComponent<Enemy>();
  enemy->DaFeiJiComponent = game;
  enemy->ZhaDan_Effect = crash;
  game->EnemyCount = 1;
  game->OnBombHit();
  ASSERT_EQ(Runs("win"), 1);
  // Flown into the plane by the physics step, as in the game.
  storm->transform()->SetPosition({0, -1.5f, 0});
  Frames(3);
  EXPECT_FALSE(enemy->canMove);
  EXPECT_FALSE(plane->activeSelf());
  // The plane disappears at once, while the block waits a moment and starts within the next 12
  // frames.
  EXPECT_EQ(Runs("lose"), 0);
  Frames(12);
  EXPECT_EQ(Runs("lose"), 1);
}

}  // namespace
}  // namespace lk::game::test
