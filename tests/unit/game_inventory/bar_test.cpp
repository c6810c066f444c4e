/*
 * Exercises an inventory bar of three slots: storing, stacking, using up, holding and clearing
 * items, and what the slot labels and panels show for it. Each test starts from a newly built bar
 * and fills it through Store, and new ids take slots from index 0 upward, so the checks address
 * stacks by index. Holding begins with a click on a slot, which makes its view the picked one;
 * removals and the got-item panel then depend on that state.
 */
#include <gtest/gtest.h>

#include "unit/game_inventory/inventory_fixture.h"

namespace lk::game::test {
namespace {

class BarTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    // Several tests rely on exactly three slots: three different ids fill the bar.
    BuildInventory(3);
  }
};

TEST_F(BarTest, ARepeatedIdStacksAndAnotherIdOfTheSameKindTakesANewSlot) {
  EXPECT_TRUE(Store(kCoinA));
  EXPECT_TRUE(Store(kCoinA));
  EXPECT_EQ(AmountAt(0), 2);
  EXPECT_EQ(LabelAt(0), "2");
  EXPECT_TRUE(Store(kCoinB));
  EXPECT_EQ(AmountAt(1), 1);
  // A single unit has a blank label; 2 is the first count drawn while storing.
  EXPECT_EQ(LabelAt(1), "");
  EXPECT_EQ(View(0)->Item.get(), inventory->GetItemById(kCoinA).get());  // shared, not copied
  EXPECT_EQ(View(0)->gameObject()->name(), "Item");
  // Counts units across ids of one kind, not slots: 2 of kCoinA plus 1 of kCoinB gives 3.
  EXPECT_EQ(bar->CountByType(ItemType::qrv_d5_chanzi), 3);
}

TEST_F(BarTest, AFullBarStillStacksAKnownIdAndRefusesANewOne) {
  for (int id : {kKey, kWide, kEdge}) ASSERT_TRUE(Store(id));
  EXPECT_TRUE(Store(kWide));
  EXPECT_EQ(AmountAt(1), 2);
  EXPECT_FALSE(Store(kTall));
  EXPECT_TRUE(log::Contains("已经没有空槽了"));
  EXPECT_FALSE(Store(99));
  EXPECT_TRUE(log::Contains("要存储的物品ID不存在"));
  EXPECT_EQ(bar->CountById(kTall), 0);
}

TEST_F(BarTest, UsingUpOneUnitShrinksAStackOrEmptiesTheSlot) {
  Store(kKey);
  Store(kKey);
  Store(kWide);
  bar->RemoveItem(View(0));
  EXPECT_EQ(AmountAt(0), 1);
  EXPECT_EQ(LabelAt(0), "");
  bar->RemoveItem(View(0));
  EXPECT_TRUE(slotList[0]->IsEmpty());
  bar->RemoveItemById(std::to_string(kWide));
  EXPECT_TRUE(slotList[1]->IsEmpty());
  // The slots already report empty above; the child count is read only after a frame has run.
  Frames(1);
  EXPECT_EQ(slotList[0]->transform()->childCount(), 0);
  // The emptied slot takes the next item.
  Store(kEdge);
  EXPECT_EQ(View(0)->Item->ID, kEdge);
}

TEST_F(BarTest, OneUseOfAKindHeldFromTheSecondOfTwoStacksTakesOneUnitFromThatStack) {
  for (int i = 0; i < 3; ++i) Store(kCoinA);
  for (int i = 0; i < 2; ++i) Store(kCoinB);
  // Stacks are 3 and 2 of the same kind. Removing the held view must give 3 and 1, and the hand is
  // emptied although a unit remains.
  slotList[1]->OnClickDown();
  bar->RemoveItem(inventory->PickeUIItem.Get());
  EXPECT_EQ(AmountAt(0), 3);
  EXPECT_EQ(AmountAt(1), 1);
  EXPECT_FALSE(inventory->IsPickedItem());
}

TEST_F(BarTest, LargePicturesAreShownAtReducedScale) {
  struct Case {
    int id;
    float scale;
  };
  const Case cases[] = {{kKey, 1.0f}, {kWide, 0.6f}, {kEdge, 1.0f}};
  for (const Case& c : cases) Store(c.id);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(View(i)->transform()->localScale().x, cases[i].scale) << cases[i].id;
    EXPECT_FLOAT_EQ(View(i)->transform()->localScale().y, cases[i].scale) << cases[i].id;
  }
  // The picture keeps its natural size; only the view's scale changes.
  EXPECT_EQ(View(1)->Item_Img()->rectTransform()->sizeDelta(), (Vec2{100, 40}));
  // Three ids fill the bar, so without this kTall would be refused and View(0) would still be the
  // key at scale 1.
  bar->RemoveAllItem();
  Store(kTall);  // passes on y only
  EXPECT_FLOAT_EQ(View(0)->transform()->localScale().x, 0.6f);
}

TEST_F(BarTest, SetItemShowsNoCountWhateverTheAmount) {
  Store(kKey);
  View(0)->SetItem(inventory->GetItemById(kKey), 3);
  EXPECT_EQ(View(0)->Amount, 3);
  EXPECT_EQ(LabelAt(0), "");
  // False even at Amount 3; after AddAmount makes it 3 + 1 = 4, both the label and this answer
  // change.
  EXPECT_FALSE(View(0)->IsItemMulti());
  View(0)->AddAmount(1);
  EXPECT_EQ(LabelAt(0), "4");
  EXPECT_TRUE(View(0)->IsItemMulti());
}

TEST_F(BarTest, NeedShowOpensTheGotItemPanelExceptForTheHeldKind) {
  Store(kKey);
  EXPECT_EQ(TopOfStack(), itemPanel);
  Store(kNote);
  EXPECT_EQ(TopOfStack(), getItem);
  EXPECT_TRUE(Active(zz));
  ASSERT_NE(getItemImg->sprite, nullptr);
  EXPECT_EQ(getItemImg->sprite->Name(), "key");
  EXPECT_EQ(getItemImg->rectTransform()->sizeDelta(), (Vec2{80, 80}));
  getItem->OnClickOk_Bt();
  EXPECT_EQ(TopOfStack(), itemPanel);
  EXPECT_FALSE(Active(zz));

  slotList[1]->OnClickDown();  // hold the note
  Store(kNote2);               // another note: same kind as the one in hand
  EXPECT_EQ(TopOfStack(), itemPanel);

  // Once the bar is emptied (a level load) nothing is in hand: a note found again is shown again.
  bar->RemoveAllItem();
  Store(kNote);
  EXPECT_EQ(TopOfStack(), getItem);
}

TEST_F(BarTest, EmptyingClearsEverySlotAndPutsTheHeldItemAway) {
  Store(kKey);
  Store(kWide);
  slotList[0]->OnClickDown();
  EXPECT_TRUE(inventory->IsPickedItem());
  bar->RemoveAllItem();
  for (Slot* s : slotList) EXPECT_TRUE(s->IsEmpty());
  EXPECT_FALSE(inventory->IsPickedItem());
  // Putting away moves the object to y = -20 and leaves it active, so activeSelf cannot tell
  // whether something is held.
  EXPECT_EQ(held->transform()->position(), (Vec3{0, -20, 0}));
  EXPECT_TRUE(held->activeSelf());
  EXPECT_TRUE(bar->StoredIds().empty());
}

TEST_F(BarTest, LoadingALevelEmptiesTheBar) {
  SettingsStore::Global().SetInt("_FirstEnterLevel", 1);
  Store(kKey);
  facade->LoadLevel(LevelAt(0), false);
  Frames(1);
  EXPECT_TRUE(slotList[0]->IsEmpty());
}

}  // namespace
}  // namespace lk::game::test
