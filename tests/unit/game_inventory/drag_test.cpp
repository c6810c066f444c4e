// A held item dragged from a slot onto a drop target through the event system, on an overlay canvas and
// on a camera canvas (the game's).
#include <gtest/gtest.h>

#include "unit/game_inventory/inventory_fixture.h"

namespace lk::game::test {
namespace {

constexpr Vec2 kDoor{0, 2};

class DragTest : public InventoryTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    TypeRegistry::Global().Register<Probe>("TestProbe");
    BuildInventory(3, GetParam());
    Block* open = levelFc->CreateBlock("Open");
    door = DropTarget("Door", kDoor, {ItemType::qrv_d1_ykq}, open);
    auto* use = levelFc->AddCommand<ItemInteractionByFlow>(open);
    use->itemType = ItemType::qrv_d1_ykq;
    opened = levelFc->AddCommand<Probe>(open);
    Store(kKey);
    Store(kKey);
    Store(kEdge);
  }

  // Presses slot i and drags to the door; stops before the release.
  void DragToDoor(int slot) {
    const Vec2 from = SlotScreen(slot), to = WorldScreen(kDoor);
    events.queue().Down(from);
    Frames(1);
    for (int k = 1; k <= 6; ++k) {
      events.queue().Move(from + (to - from) * (static_cast<float>(k) / 6.0f));
      Frames(1);
    }
    Frames(3);  // trigger contacts are found in fixed steps
  }
  void Release() {
    events.queue().Up(WorldScreen(kDoor));
    Frames(1);
  }
  bool Wobbling() { return tweens.IsTweening(TweenQuery(held, {}, true)); }
  float HighlightScale() const { return highlight->transform()->localScale().x; }

  PickItemDrag* door = nullptr;
  Probe* opened = nullptr;
};

TEST_P(DragTest, AnAcceptedItemLightsUpOverTheTargetAndIsUsedOnRelease) {
  EXPECT_EQ(door->draggableObject.Get(), heldDrag);
  DragToDoor(0);
  EXPECT_TRUE(inventory->IsPickedItem());
  EXPECT_TRUE(heldDrag->IsDragging());
  EXPECT_NEAR(held->transform()->position().y, kDoor.y, 0.05f);
  EXPECT_TRUE(door->overTarget);
  EXPECT_FLOAT_EQ(HighlightScale(), 1.05f);
  EXPECT_FALSE(inventory->FirstPlayAni);
  const int made = tweens.Count(TweenQuery(held, {}, true));
  EXPECT_EQ(made, 2);
  Release();
  EXPECT_EQ(opened->entered, 1);
  EXPECT_EQ(AmountAt(0), 1);
  EXPECT_TRUE(ViewShown(0));
  EXPECT_FALSE(inventory->IsPickedItem());
  EXPECT_EQ(held->transform()->position(), (Vec3{0, -20, 0}));
  EXPECT_FLOAT_EQ(HighlightScale(), 1);
  Frames(2);
  EXPECT_FALSE(door->overTarget);

  // The second unit: the same two tweens resume, and this use empties the slot.
  DragToDoor(0);
  EXPECT_TRUE(Wobbling());
  EXPECT_FLOAT_EQ(HighlightScale(), 1.05f);
  EXPECT_EQ(tweens.Count(TweenQuery(held, {}, true)), made);
  Release();
  EXPECT_EQ(opened->entered, 2);
  EXPECT_TRUE(slotList[0]->IsEmpty());
}

TEST_P(DragTest, AKindTheTargetDoesNotListStartsNothingAndStaysHeld) {
  DragToDoor(1);
  EXPECT_EQ(HeldId(), kEdge);
  EXPECT_FALSE(door->overTarget);
  EXPECT_FLOAT_EQ(HighlightScale(), 1);
  EXPECT_TRUE(inventory->FirstPlayAni);  // nothing ever lit up
  Release();
  EXPECT_EQ(opened->entered, 0);
  EXPECT_TRUE(inventory->IsPickedItem());
  EXPECT_EQ(AmountAt(1), 1);
  // The drag component sends it back to where the drag began, over its slot.
  const Vec2 over = camera->ScreenToWorld(SlotScreen(1));
  EXPECT_NEAR(held->transform()->position().x, over.x, 0.05f);
}

TEST_P(DragTest, LeavingTheTargetBeforeTheReleaseTurnsTheHighlightOff) {
  DragToDoor(0);
  ASSERT_TRUE(door->overTarget);
  events.queue().Move(WorldScreen({2.5f, -1}));
  Frames(3);
  EXPECT_FALSE(door->overTarget);
  EXPECT_FLOAT_EQ(HighlightScale(), 1);
  EXPECT_EQ(tweens.Count(TweenQuery(held, {}, true)), 2);  // paused, not ended
  events.queue().Up(WorldScreen({2.5f, -1}));
  Frames(1);
  EXPECT_EQ(opened->entered, 0);
  EXPECT_TRUE(inventory->IsPickedItem());
}

TEST_P(DragTest, AQuickFlickOffTheTargetAndAReleaseIsNoDropThere) {
  // Released in the same input as the flick, and a frame after it (before a fixed step can run).
  for (int framesBetween : {0, 1}) {
    SCOPED_TRACE(framesBetween);
    DragToDoor(0);
    ASSERT_TRUE(door->overTarget);
    events.queue().Move(WorldScreen({2.5f, -1}));
    Frames(framesBetween);
    events.queue().Up(WorldScreen({2.5f, -1}));
    Frames(3);
    EXPECT_EQ(opened->entered, 0);
    EXPECT_EQ(AmountAt(0), 2);
    EXPECT_FALSE(door->overTarget);
  }
}

TEST_P(DragTest, ATargetListingNoKindWarnsAndNeverStarts) {
  door->itemTypes.clear();
  DragToDoor(0);
  Release();
  EXPECT_TRUE(log::Contains("没有选择触发物品类型"));
  EXPECT_EQ(opened->entered, 0);
}

INSTANTIATE_TEST_SUITE_P(Canvas, DragTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "Camera" : "Overlay";
                         });

}  // namespace
}  // namespace lk::game::test
