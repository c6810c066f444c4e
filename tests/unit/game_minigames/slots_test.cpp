#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/minigames/slots/lao_hu_ji_component.h"
#include "game/minigames/slots/tu_xing.h"
#include "unit/game_minigames/minigame_fixture.h"

namespace lk::game::test {
namespace {

TEST(TxTypeTest, ASpinAdvancesThePictureAlongItsCycle) {
  const std::pair<TxType, TxType> cases[] = {{TxType::One, TxType::Three},
                                             {TxType::Two, TxType::One},
                                             {TxType::Three, TxType::Two},
                                             {TxType::All, TxType::Three},
                                             {TxType::Null, TxType::Null}};
  for (const auto& [from, to] : cases) EXPECT_EQ(NextTxType(from), to) << static_cast<int>(from);
}

class SlotsTest : public MiniGameTest {
 protected:
  /// A machine whose reels' front symbols start as given (the other symbols show One).
  void Build(TxType r1, TxType r2, TxType r3) {
    AddBlock("ys-showAni");
    AddBlock("lose-zhadan-Ani");
    GameObject* root = scene.CreateObject("Machine");
    const TxType fronts[] = {r1, r2, r3};
    for (int r = 0; r < 3; ++r) {
      GameObject* reel = scene.CreateObject("Reel", root->transform());
      for (int k = 0; k < 3; ++k) {
        GameObject* s = scene.CreateObject("Symbol", reel->transform());
        s->transform()->SetLocalPosition({0, static_cast<float>(k == 2 ? -1 : k), 0});
        s->AddComponent<SpriteRenderer>();
        s->AddComponent<TuXing>()->CurrTxType = k == 0 ? fronts[r] : TxType::One;
      }
    }
    for (int i = 0; i < 3; ++i) pictures[i] = std::make_shared<Sprite>();
    machine = root->AddComponent<LaoHuJiComponent>();
    machine->Flowchart = fc;
    machine->WaitTime = 0.2f;
    machine->TxSprite.assign(pictures, pictures + 3);
    Frames(1);
  }
  /// Spins a reel and lets it settle.
  void Spin(int reel) {
    if (reel == 1) machine->OnClickRow1();
    if (reel == 2) machine->OnClickRow2();
    if (reel == 3) machine->OnClickRow3();
    Frames(90);
  }

  std::shared_ptr<Sprite> pictures[3];
  LaoHuJiComponent* machine = nullptr;
};

TEST_F(SlotsTest, ThreeThirdPicturesWinAndTheResultStartsOnce) {
  Build(TxType::Two, TxType::Three, TxType::Three);
  ASSERT_EQ(machine->row3List.size(), 3u);
  Spin(1);
  EXPECT_EQ(machine->FrontOf(1), TxType::One);
  EXPECT_EQ(machine->row1List[0]->transform()->localPosition().y, 0.0f);
  EXPECT_EQ(machine->row1List[0]->spriteRenderer->sprite, pictures[0]);
  EXPECT_EQ(Runs("ys-showAni"), 0);
  Spin(1);  // One turns to Three: three stars
  EXPECT_EQ(machine->FrontOf(1), TxType::Three);
  EXPECT_EQ(Runs("ys-showAni"), 1);
  // Decided: the reels still turn, through three second pictures too, but no block starts again.
  Spin(1);
  Spin(2);
  Spin(3);
  EXPECT_EQ(machine->FrontOf(1), TxType::Two);
  EXPECT_EQ(machine->FrontOf(2), TxType::Two);
  EXPECT_EQ(machine->FrontOf(3), TxType::Two);
  EXPECT_EQ(Runs("ys-showAni"), 1);
  EXPECT_EQ(Runs("lose-zhadan-Ani"), 0);
}

TEST_F(SlotsTest, ThreeSecondPicturesLose) {
  Build(TxType::Three, TxType::Two, TxType::Two);
  Spin(1);
  EXPECT_EQ(Runs("lose-zhadan-Ani"), 1);
  EXPECT_EQ(Runs("ys-showAni"), 0);
}

TEST_F(SlotsTest, TheCoinAlwaysEndsInTheLossWithTheSecondPictureEverywhere) {
  // Two spins from three stars: in the fair mode this would be a win on the next settle.
  Build(TxType::One, TxType::One, TxType::One);
  machine->OnTrrigerTouBi();
  EXPECT_TRUE(machine->IsTouBi);
  Frames(120);
  EXPECT_EQ(Runs("lose-zhadan-Ani"), 1);
  EXPECT_EQ(Runs("ys-showAni"), 0);
  for (const auto& s : machine->TuXings) EXPECT_EQ(s->spriteRenderer->sprite, pictures[1]);
  // The values are not changed by the rigged stop.
  EXPECT_EQ(machine->FrontOf(1), TxType::One);
  for (const auto* reel : {&machine->row1List, &machine->row2List, &machine->row3List})
    EXPECT_NEAR((*reel)[0]->transform()->localPosition().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace lk::game::test
