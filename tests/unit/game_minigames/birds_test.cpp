/*
 * Plays the bird mini-game frame by frame and checks the launcher, the birds it sends out and the
 * gliding special bird. The base fixture builds a launcher around an inactive template bird, and
 * one frame then fills the pool that Bird() reads. Tests set the launcher's state, run frames of
 * 1/60 s and look at positions, flags and how often a result block ran. SpecialBirdTest adds a
 * target and a crow to the same launcher.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/minigames/birds/bao_hu_game_componet.h"
#include "game/minigames/birds/brid_bullet.h"
#include "game/minigames/birds/gq_bullet.h"
#include "unit/game_minigames/minigame_fixture.h"

namespace lk::game::test {
namespace {

class BirdsTest : public MiniGameTest {
 protected:
  BirdsTest() {
    AddBlock("lose");
    AddBlock("Sw15_fsHide");
    fc->AddVariable("IsLose", VariableValue(false));
    GameObject* root = scene.CreateObject("Launcher");
    point = scene.CreateObject("ShootPoint", root->transform());
    point->transform()->SetPosition({0, 4, 0});
    GameObject* tmpl = Box("Bird", {0, 4, 0}, {0.8f, 0.8f}, "", root->transform());
    tmpl->AddComponent<SpriteRenderer>();
    scene.CreateObject("Puff", tmpl->transform())->SetActive(false);
    tmpl->AddComponent<Brid_Bullet>();
    tmpl->SetActive(false);
    launcher = root->AddComponent<BaoHuGameComponet>();
    launcher->Flowchart = fc;
    launcher->ZiDan_Go = tmpl->GetComponent<Brid_Bullet>();
    launcher->ShootPoint = point->transform();
    // The pool is filled from ZiDan_Go during this frame, so the template and the references have
    // to be set before it.
    Frames(1);
  }

  Brid_Bullet* Bird(int i) const { return launcher->ziDanArry[static_cast<size_t>(i)].Get(); }

  GameObject* point = nullptr;
  BaoHuGameComponet* launcher = nullptr;
};

TEST_F(BirdsTest, SpeedUpsCompoundAndTheSixteenthLaunchReusesSlotZero) {
  ASSERT_EQ(launcher->ziDanArry.size(), 15u);
  launcher->SpeedRateCD = 2;
  launcher->StartGame();
  Frames(1);
  EXPECT_TRUE(Bird(0)->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Bird(0)->Speed, 3.0f);
  Frames(120);  // 2 s: the first speed-up
  EXPECT_NEAR(Bird(5)->Speed, 3.6f, 1e-4f);
  Frames(124);
  // The speed-ups multiply: 3 * 1.2 * 1.2 = 4.32, where adding 0.6 twice would give 4.2. Slot 14
  // is not due before about 5.6 s, so birds still waiting get the new speed too.
  EXPECT_NEAR(Bird(14)->Speed, 4.32f, 1e-4f);

  // 15 launches 0.4 s apart: the sixteenth comes no earlier than 6 s after the first and takes slot 0 back.
  while (launcher->currZiDanIndex != 0) Frames(1);
  EXPECT_GE(scene.clock().time(), 14 * 0.4);
  EXPECT_LT(Bird(0)->transform()->position().y, 0.0f);
  // Half a second holds one 0.4 s launch interval but not two, so the index stops at 1.
  Frames(30);
  EXPECT_EQ(launcher->currZiDanIndex, 1);
  EXPECT_GT(Bird(0)->transform()->position().y, 2.0f);
  EXPECT_GE(scene.clock().time(), 6.0);
}

TEST_F(BirdsTest, ABirdTappedJustBeforeTheProtectedObjectStillLoses) {
  Box("Cake", {0, -1, 0}, {1, 1}, "Enemy");
  launcher->StartGame();
  Frames(1);
  launcher->GameOver();  // one bird in the air, no more launches
  Brid_Bullet* bird = Bird(0);
  bird->IsCanMove = true;
  bird->gameObject()->SetActive(true);
  // 0.3 units above the cake's top at 3 units a second: 0.1 s away.
  bird->transform()->SetPosition({0, -0.5f + 0.4f + 0.3f, 0});
  PointerEventData tap;
  bird->OnPointerClick(tap);
  // 0.2 s, twice what the bird needs to reach the cake. A tapped bird keeps falling and can still
  // hit during its short vanishing.
  Frames(12);
  EXPECT_EQ(Runs("lose"), 1);
  EXPECT_TRUE(fc->GetBooleanVariable("IsLose"));
  EXPECT_FALSE(launcher->IsCanShoot);
  EXPECT_FALSE(bird->gameObject()->activeSelf());
  // After the loss nothing more is launched.
  const int index = launcher->currZiDanIndex;
  Frames(60);
  EXPECT_EQ(launcher->currZiDanIndex, index);
}

TEST_F(BirdsTest, ATappedBirdVanishesAndAZhaDanBirdFliesOnPastTheCake) {
  Box("Cake", {0, 1, 0}, {1, 1}, "Enemy");
  launcher->currBulletType = BulletType::ZhaDan;
  launcher->StartGame();
  Frames(1);
  launcher->IsCanShoot = false;
  Brid_Bullet* bird = Bird(0);
  Frames(120);  // through the cake and on
  EXPECT_LT(bird->transform()->position().y, 0.0f);
  EXPECT_EQ(Runs("lose"), 0);
  PointerEventData tap;
  bird->OnPointerClick(tap);
  EXPECT_TRUE(bird->effect_Go->activeSelf());
  // The effect shows at once, but the bird itself goes a moment later, within these 0.17 s.
  Frames(10);
  EXPECT_FALSE(bird->gameObject()->activeSelf());
}

class SpecialBirdTest : public BirdsTest {
 protected:
  SpecialBirdTest() {
    plate = Box("Plate", {0, -2, 0}, {2, 1}, "sw15_xp");
    GameObject* go = Box("Crow", {2, 3, 0}, {1, 1});
    scene.CreateObject("Puff", go->transform())->SetActive(false);
    crow = go->AddComponent<Gq_Bullet>();
    crow->TriPos = {0, -2};
    crow->BaoHuGameComponet = launcher;
    Frames(1);
  }
  GameObject* plate = nullptr;
  Gq_Bullet* crow = nullptr;
};

TEST_F(SpecialBirdTest, OnTheTaggedObjectItIgnoresTapsAndTheCatchEndingLoses) {
  // Nothing here assigns sw15_xp: the crow finds the plate by its tag, so the plate must exist
  // before the crow's first frame.
  EXPECT_EQ(crow->sw15_xp.Get(), plate);
  Box("Cake", {0, -2, 0}, {0.6f, 0.6f}, "Enemy");
  Frames(60 * 3 + 5);  // the 3 s glide onto the plate and the cake
  EXPECT_FALSE(crow->isCanClick);
  PointerEventData tap;
  crow->OnPointerClick(tap);
  EXPECT_TRUE(crow->gameObject()->activeSelf());
  EXPECT_EQ(Runs("lose"), 0);
  // Arriving is not yet the loss; the block starts during the next 3 s or so.
  Frames(60 * 3 + 10);
  EXPECT_EQ(Runs("lose"), 1);
  EXPECT_FALSE(crow->gameObject()->activeSelf());
}

TEST_F(SpecialBirdTest, TheEscapeEndingFliesOffAndStartsItsBlock) {
  Box("Spray", {1, 0.5f, 0}, {2, 0.5f}, "sw15_jk2");
  Frames(60);
  // At an even pace the 3 s glide from x = 2 to 0 is at about 1.33 after one second.
  EXPECT_LT(crow->transform()->position().x, 1.5f);
  Frames(130);
  EXPECT_NEAR(crow->transform()->position().x, -2.94f, 0.05f);
  EXPECT_EQ(Runs("Sw15_fsHide"), 0);
  Frames(60 * 3);
  EXPECT_EQ(Runs("Sw15_fsHide"), 1);
  EXPECT_EQ(Runs("lose"), 0);
}

}  // namespace
}  // namespace lk::game::test
