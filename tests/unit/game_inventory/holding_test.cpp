/*
 * Follows the held item from the press on a slot to its return, calling the slot and the inventory
 * manager directly instead of sending pointer events. A press fills the one shared held object
 * with the slot's sprite and moves it over that slot; the hide and restore calls undo this to
 * different degrees. The wobble is a pair of tweens that is paused and resumed, so the tests count
 * tweens as well as reading the angle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "unit/game_inventory/inventory_fixture.h"

namespace lk::game::test {
namespace {

class HoldingTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    BuildInventory(3);
  }
  // Euler angles come back as 0 to 360, so values above 180 are turned into negative ones: 354
  // becomes -6.
  float Angle() const {
    float z = held->transform()->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  // Paused tweens are counted too, so a pair that is merely resumed still gives 2.
  int HeldTweens() { return tweens.Count(TweenQuery(held, {}, true)); }
};

TEST_F(HoldingTest, PressingASingleUnitHidesItsViewAndShowsTheHeldItemOverTheSlot) {
  Store(kKey);
  slotList[0]->OnClickDown();
  EXPECT_TRUE(inventory->IsPickedItem());
  EXPECT_EQ(HeldId(), kKey);
  EXPECT_FALSE(ViewShown(0));
  EXPECT_EQ(bar->CurrSlotUiItem.Get(), View(0));
  ASSERT_NE(heldRenderer->sprite, nullptr);
  EXPECT_EQ(heldRenderer->sprite->Name(), "key");
  EXPECT_EQ(highlight->sprite, heldRenderer->sprite);
  const Vec2 over = camera->ScreenToWorld(SlotScreen(0));
  EXPECT_NEAR(held->transform()->position().x, over.x, 1e-3f);
  EXPECT_NEAR(held->transform()->position().y, over.y, 1e-3f);
}

TEST_F(HoldingTest, PressingAStackLeavesItVisibleWithItsCount) {
  for (int i = 0; i < 3; ++i) Store(kKey);
  slotList[0]->OnClickDown();
  EXPECT_TRUE(inventory->IsPickedItem());
  EXPECT_TRUE(ViewShown(0));
  // Holding takes nothing off the stack; the count drops only when the item is used.
  EXPECT_EQ(LabelAt(0), "3");
}

TEST_F(HoldingTest, PressingAnotherKindSwapsAndPressingTheHeldKindChangesNothing) {
  Store(kKey);
  Store(kEdge);
  slotList[0]->OnClickDown();
  slotList[1]->OnClickDown();
  EXPECT_TRUE(ViewShown(0));
  EXPECT_FALSE(ViewShown(1));
  EXPECT_EQ(HeldId(), kEdge);
  // The position is kept to show that a second press on the held kind does not move it again.
  const Vec3 at = held->transform()->position();
  slotList[1]->OnClickDown();
  EXPECT_EQ(HeldId(), kEdge);
  EXPECT_EQ(held->transform()->position(), at);
  EXPECT_FALSE(ViewShown(1));
  slotList[2]->OnClickDown();  // an empty slot
  EXPECT_EQ(HeldId(), kEdge);
}

TEST_F(HoldingTest, ALargeItemIsHeldAtTheBarsReducedScaleAndRestsAtScaleOne) {
  Store(kWide);
  slotList[0]->OnClickDown();
  // The sprite is 100 pixels wide at 100 per unit, so it reaches 0.5 from its centre. The 90-pixel
  // edge item, at 0.45, is the largest here that keeps scale 1.
  EXPECT_FLOAT_EQ(held->transform()->localScale().x, 0.6f);
  inventory->HidePickItemInfo(false);
  EXPECT_EQ(held->transform()->localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(held->transform()->position(), (Vec3{0, -20, 0}));
  EXPECT_TRUE(ViewShown(0));
  EXPECT_EQ(HeldId(), kWide);  // the record stays until SetPickUIItemNull
  inventory->SetPickUIItemNull();
  EXPECT_EQ(HeldId(), 0);
}

TEST_F(HoldingTest, TheWobbleIsMadeOnceAndResumesWhereItPaused) {
  Store(kKey);
  slotList[0]->OnClickDown();
  inventory->ShowPickItemInfo();
  EXPECT_FALSE(inventory->FirstPlayAni);
  EXPECT_EQ(HeldTweens(), 2);
  EXPECT_FLOAT_EQ(highlight->transform()->localScale().x, 1.05f);
  loop.Run(12, 1.0f / 60);  // 0.2 s: 40 % of the first swing
  const float paused = Angle();
  // 40 % of the swing gives -6 degrees, so the full swing is -15 degrees in 0.5 s at an even rate.
  EXPECT_NEAR(paused, -6, 0.3f);
  EXPECT_LT(highlight->materialColor.a, 1.0f);

  // This resets angle, scale and alpha but keeps the item held, and the tweens keep their place in
  // time.
  inventory->HidePickItemInfo2();
  EXPECT_TRUE(inventory->IsPickedItem());
  EXPECT_FLOAT_EQ(Angle(), 0);
  EXPECT_FLOAT_EQ(highlight->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(highlight->materialColor.a, 1);
  loop.Run(30, 1.0f / 60);  // paused: nothing moves
  EXPECT_FLOAT_EQ(Angle(), 0);

  inventory->ShowPickItemInfo();
  EXPECT_EQ(HeldTweens(), 2);  // resumed, not made again
  loop.Run(6, 1.0f / 60);      // 0.1 s more: 60 % of the swing
  EXPECT_NEAR(Angle(), -9, 0.3f);
  // 0.1 s adds 3 degrees to the paused angle. A wobble started afresh would stand near -3 instead
  // of -9.
  EXPECT_NEAR(Angle(), paused - 3, 0.5f);
}

TEST_F(HoldingTest, TheWobbleIsMadeAgainOnlyWhenSomethingEndedIt) {
  Store(kKey);
  slotList[0]->OnClickDown();
  inventory->ShowPickItemInfo();
  inventory->HidePickItemInfo2();
  // FirstPlayAni is already false here, so the flag alone cannot decide whether to resume; the
  // pair must be made again once it is gone.
  tweens.StopAll();
  inventory->ShowPickItemInfo();
  EXPECT_EQ(HeldTweens(), 2);
}

TEST_F(HoldingTest, RestoringPutsTheItemBackOnlyWhileItsKindIsInTheBar) {
  Store(kKey);
  slotList[0]->OnClickDown();
  inventory->RestoreUsedItem();
  EXPECT_FALSE(inventory->IsPickedItem());
  EXPECT_TRUE(ViewShown(0));

  slotList[0]->OnClickDown();
  slotList[0]->DestroyItemView();  // the kind left the bar
  inventory->RestoreUsedItem();
  // With no key left in the bar there is no view to give the item back to, so it stays in hand.
  EXPECT_TRUE(inventory->IsPickedItem());
}

TEST_F(HoldingTest, ADragFromAFrozenSlotKeepsTheHeldItemAtRest) {
  Store(kKey);
  slotList[0]->OnClickDown();
  facade->ShowZzScence();
  EXPECT_TRUE(slotList[0]->IsEndDrag);
  PointerEventData e;
  // A point well away from the rest position, so a drag that still took effect would show in the
  // check below.
  e.worldPosition = {1, 1};
  slotList[0]->OnDrag(e);
  EXPECT_EQ(held->transform()->position(), (Vec3{0, -20, 0}));
  facade->HideZzScence();
  EXPECT_FALSE(slotList[0]->IsEndDrag);
}

}  // namespace
}  // namespace lk::game::test
