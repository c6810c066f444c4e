/*
 * Runs item commands inside one block and judges them by how far the block gets. Add() appends
 * commands in call order, Hold() presses a slot to pick up its item, and Run() executes the block
 * from its start. A Probe placed behind a command counts how often the flow reached it, and that
 * count adds up over the runs of a test. Each test therefore compares running totals, along with
 * the state of the bar and of the held item.
 */
#include <gtest/gtest.h>

#include "flow/flow_info.h"
#include "unit/game_inventory/inventory_fixture.h"

namespace lk::game::test {
namespace {

class ItemCommandsTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    TypeRegistry::Global().Register<Probe>("TestProbe");
    BuildInventory(3);
    block = levelFc->CreateBlock("Use");
  }
  template <class T>
  T* Add() {
    // The order of Add calls sets each command's index in the block, and SpecialIndex refers to
    // that index.
    return levelFc->AddCommand<T>(block);
  }
  // With the defaults a mismatch ends the block; with multiple set it jumps to the command at
  // index special instead. The pointer is returned so that a test can change the check between
  // runs.
  ItemInteractionByFlow* Check(ItemType type, bool multiple = false, int special = 0) {
    auto* c = Add<ItemInteractionByFlow>();
    c->itemType = type;
    c->IsMultiple = multiple;
    c->SpecialIndex = special;
    return c;
  }
  void Run() { levelFc->ExecuteBlock(block); }
  void Hold(int slot) { slotList.at(slot)->OnClickDown(); }

  Block* block = nullptr;
};

TEST_F(ItemCommandsTest, AMatchingHeldItemIsUsedUpAndTheBlockGoesOn) {
  for (int i = 0; i < 3; ++i) Store(kKey);
  Store(kEdge);
  ItemInteractionByFlow* check = Check(ItemType::qrv_d1_ykq);
  Probe* after = Add<Probe>();
  Hold(0);
  Run();
  EXPECT_EQ(after->entered, 1);
  // Three keys share slot 0 and one use takes a single unit, so 3 becomes 2 and the slot keeps its
  // view.
  EXPECT_EQ(AmountAt(0), 2);
  EXPECT_TRUE(ViewShown(0));
  EXPECT_FALSE(inventory->IsPickedItem());
  EXPECT_EQ(held->transform()->position(), (Vec3{0, -20, 0}));

  Hold(1);  // the last unit of its kind
  // The same command is reused with another kind, so the probe's total rises from 1 to 2.
  check->itemType = ItemType::qrv_d3_tizi;
  Run();
  EXPECT_EQ(after->entered, 2);
  EXPECT_TRUE(slotList[1]->IsEmpty());
}

TEST_F(ItemCommandsTest, AChainOfChecksAcceptsEachListedKindAndReturnsOthers) {
  // 0: key? (else go to 2)  1: key's work  2: edge? (else stop)  3: edge's work
  Check(ItemType::qrv_d1_ykq, true, 2);
  Probe* keyWork = Add<Probe>();
  Check(ItemType::qrv_d3_tizi);
  Probe* edgeWork = Add<Probe>();
  Store(kKey);
  Store(kEdge);
  Store(kWide);

  // The edge fails check 0, which jumps to index 2 and so passes over keyWork at index 1. Check 2
  // accepts it, and edgeWork at index 3 runs.
  Hold(1);
  Run();
  EXPECT_EQ(keyWork->entered, 0);
  EXPECT_EQ(edgeWork->entered, 1);
  EXPECT_TRUE(slotList[1]->IsEmpty());

  Hold(2);  // a kind no check lists: back to the bar, block stopped at the last check
  Run();
  EXPECT_EQ(edgeWork->entered, 1);
  EXPECT_FALSE(block->IsRunning());
  EXPECT_FALSE(inventory->IsPickedItem());
  EXPECT_TRUE(ViewShown(2));
  EXPECT_EQ(AmountAt(2), 1);

  Hold(0);  // the key passes the first check; the second finds nothing held and stops
  Run();
  EXPECT_EQ(keyWork->entered, 1);
  EXPECT_EQ(edgeWork->entered, 1);
  EXPECT_TRUE(slotList[0]->IsEmpty());
}

TEST_F(ItemCommandsTest, ATapWithNothingHeldStopsAtTheFirstCheck) {
  // Index 1 is the probe itself, so a jump would be counted. A total of 0 shows that with nothing
  // held the check stops the block even when it has a jump target.
  Check(ItemType::qrv_d1_ykq, true, 1);
  Probe* after = Add<Probe>();
  Run();
  EXPECT_EQ(after->entered, 0);
  EXPECT_FALSE(block->IsRunning());
}

TEST_F(ItemCommandsTest, JudgeSlotGoesOnOnlyWithAnEmptySlot) {
  Add<JudgeSlot>();
  Probe* after = Add<Probe>();
  // Key and wide fill two of the three slots, which leaves one free for the first run.
  Store(kKey);
  Store(kWide);
  Run();
  EXPECT_EQ(after->entered, 1);
  Store(kEdge);
  Run();  // full, even though the key's stack could still grow
  EXPECT_EQ(after->entered, 1);
}

TEST_F(ItemCommandsTest, SetPickItemPosPutsTheHeldItemBackAndAlwaysGoesOn) {
  Add<SetPickItemPos>();
  Probe* after = Add<Probe>();
  Store(kKey);
  Run();  // nothing ever picked
  EXPECT_EQ(after->entered, 1);
  EXPECT_TRUE(ViewShown(0));

  Hold(0);
  // The key is a single unit, so its view is hidden while held; this makes the later ViewShown
  // check prove a real return.
  EXPECT_FALSE(ViewShown(0));
  Run();
  EXPECT_EQ(after->entered, 2);
  EXPECT_TRUE(ViewShown(0));
  EXPECT_FALSE(inventory->IsPickedItem());
  EXPECT_EQ(held->transform()->position(), (Vec3{0, -20, 0}));
}

TEST_F(ItemCommandsTest, ItemShowPanelTakesAMatchingItemForDisplay) {
  auto* show = Add<ItemShowPanel>();
  show->itemType = ItemType::qrv_d1_ykq;
  Probe* after = Add<Probe>();
  Store(kKey);
  Store(kEdge);
  Hold(1);
  Run();
  // A mismatch stops the block but, unlike ItemInteractionByFlow, leaves the item in hand.
  EXPECT_EQ(after->entered, 0);
  EXPECT_TRUE(held->activeSelf());

  Hold(0);
  Run();
  EXPECT_EQ(after->entered, 1);
  EXPECT_FALSE(inventory->IsPickedItem());
  EXPECT_FALSE(held->activeSelf());
  // The item is no longer held, yet its slot view stays hidden for as long as it is on display.
  EXPECT_FALSE(ViewShown(0));
  // A later put-away brings the held item back at rest.
  slotList[0]->CloseUsedItem();
  EXPECT_TRUE(held->activeSelf());
  EXPECT_EQ(held->transform()->position(), (Vec3{0, -20, 0}));
}

TEST_F(ItemCommandsTest, EditorTextsAndSummaries) {
  const FlowTypeInfo* info = FlowInfoRegistry::Global().Find("ItemInteractionByFlow");
  // A fatal check, because the lines below dereference info.
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->category, "Item");
  EXPECT_EQ(info->displayName, "ItemInteraction");
  EXPECT_EQ(info->buttonColor.g, 0);
  ASSERT_NE(FlowInfoRegistry::Global().Find("ItemShowPanel"), nullptr);
  EXPECT_EQ(FlowInfoRegistry::Global().Find("JudgeSlot")->helpText, "判断有无空物品槽");
  EXPECT_EQ(FlowInfoRegistry::Global().Find("SetPickItemPos")->helpText, "改变拾取(鼠标)物品的位置");
  const FlowTypeInfo* drop = FlowInfoRegistry::Global().Find("PickItemDrag");
  ASSERT_NE(drop, nullptr);
  EXPECT_TRUE(drop->isEventHandler);
  EXPECT_EQ(drop->category, "Sprite");

  ItemInteractionByFlow* c = Check(ItemType::qrv_d1_ykq);
  EXPECT_EQ(c->GetSummary(), "交互类型为：qrv_d1_ykq");
  // With IsMultiple the jump index is added straight after the kind, with no separator; an index
  // of -1 replaces the whole text.
  c->IsMultiple = true;
  c->SpecialIndex = 4;
  EXPECT_EQ(c->GetSummary(), "交互类型为：qrv_d1_ykq不满足交互类型则跳到命令索引: 4");
  c->SpecialIndex = -1;
  EXPECT_EQ(c->GetSummary(), "SpecialIndex is null ");
  auto* show = Add<ItemShowPanel>();
  show->itemType = ItemType::qrv_d30_sz;
  EXPECT_EQ(show->GetSummary(), "交互类型为：qrv_d30_sz");
}

}  // namespace
}  // namespace lk::game::test
