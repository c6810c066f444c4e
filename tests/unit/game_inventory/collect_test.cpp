/*
 * Taps collectable scene objects and checks what reaches a bar of two slots, which sounds play and
 * whether the object stays. Tap() calls Click() on the object's own component, so no pointer input
 * or hit test takes part. Results are read back from the bar, the mixer's recorded calls and the
 * log. Those records pile up within a test, so a case that expects silence or a certain warning
 * clears them first.
 */
#include <gtest/gtest.h>

#include "engine/res/resources.h"
#include "unit/game_inventory/inventory_fixture.h"

namespace lk::game::test {
namespace {

class CollectTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    BuildInventory(2);
  }
  void Tap(StoreItem* s) { s->gameObject()->GetComponent<Clickable2D>()->Click(); }
  int Count(const std::vector<std::string>& effects, const std::string& clip) {
    return static_cast<int>(std::count(effects.begin(), effects.end(), clip));
  }
};

TEST_F(CollectTest, ATapStoresTheItemWithTheSoundsAndHidesTheObject) {
  StoreItem* key = Collectable("Key", kKey);
  key->SoundClip = Resources::Global().LoadClip("Audios/tap");
  Tap(key);
  EXPECT_EQ(AmountAt(0), 1);
  EXPECT_FALSE(key->gameObject()->activeSelf());
  // Comparing the whole list also fixes the order, the item's own clip before "Get", and rules out
  // a third sound.
  EXPECT_EQ(Effects(), (std::vector<std::string>{"tap", "Get"}));
}

TEST_F(CollectTest, ADelayedSoundComesLaterWhileTheItemArrivesAtOnce) {
  StoreItem* key = Collectable("Key", kKey);
  key->SoundClip = Resources::Global().LoadClip("Audios/tap");
  key->Delay = 0.5f;
  key->NeedHide = false;
  Tap(key);
  EXPECT_EQ(AmountAt(0), 1);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"Get"}));
  // 0.3 s is still short of the 0.5 s delay; the second wait reaches 0.6 s and passes it.
  Seconds(0.3f);
  EXPECT_EQ(Count(Effects(), "tap"), 0);
  Seconds(0.3f);
  EXPECT_EQ(Count(Effects(), "tap"), 1);
  Tap(key);  // still there: a second unit stacks
  EXPECT_EQ(AmountAt(0), 2);
  EXPECT_TRUE(slotList[1]->IsEmpty());
}

TEST_F(CollectTest, OnlyTheTappedObjectStores) {
  StoreItem* key = Collectable("Key", kKey);
  Collectable("Edge", kEdge);
  // The lamp is clickable but has no StoreItem, so its click must leave the bar empty.
  GameObject* lamp = scene.CreateObject("Lamp", levelObject->transform());
  lamp->AddComponent<BoxCollider2D>();
  lamp->AddComponent<Clickable2D>()->Click();
  EXPECT_TRUE(slotList[0]->IsEmpty());
  Tap(key);
  EXPECT_EQ(View(0)->Item->ID, kKey);
  EXPECT_TRUE(slotList[1]->IsEmpty());
}

TEST_F(CollectTest, AnItemTheBarCannotTakeStaysInTheSceneWithTheBarsWarning) {
  struct Case {
    const char* what;
    int id;
    const char* warning;
  };
  Store(kWide);
  Store(kEdge);  // full
  // Tall is a known item refused for want of a slot, while 42 lies outside the catalogue's ids 1
  // to 8.
  const Case cases[] = {{"full bar", kTall, "已经没有空槽了"}, {"unknown id", 42, "要存储的物品ID不存在"}};
  for (const Case& c : cases) {
    log::ClearRecords();
    mixer.ClearCalls();
    StoreItem* s = Collectable(c.what, c.id);
    Tap(s);
    EXPECT_TRUE(s->gameObject()->activeSelf()) << c.what;
    EXPECT_TRUE(log::Contains(c.warning)) << c.what;
    EXPECT_TRUE(Effects().empty()) << c.what;
  }
  // An id already in the full bar still stacks and goes.
  StoreItem* more = Collectable("MoreEdge", kEdge);
  Tap(more);
  EXPECT_FALSE(more->gameObject()->activeSelf());
  EXPECT_EQ(AmountAt(1), 2);
}

TEST_F(CollectTest, AGotItemPanelOpensForNeedShowAndClosesWithOk) {
  Tap(Collectable("Note", kNote));
  EXPECT_EQ(TopOfStack(), getItem);
  EXPECT_TRUE(Active(zz));
  getItem->OnClickOk_Bt();
  EXPECT_EQ(TopOfStack(), itemPanel);
  EXPECT_FALSE(Active(zz));
}

}  // namespace
}  // namespace lk::game::test
