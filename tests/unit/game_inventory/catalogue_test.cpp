/*
 * Checks the item catalogue from JSON text to lookup by id. ParseItemList appends records to the
 * caller's list and returns an error text, empty on success, so both results matter after a
 * failure. The manager tests replace Item.json, clear the resource cache and only then build the
 * inventory, because a cached copy could hide the new file. The last test reads the bundled
 * catalogue and resolves each item's picture.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/inventory/item_base.h"
#include "unit/game_inventory/inventory_fixture.h"

namespace lk::game::test {
namespace {

using Json = nlohmann::json;

// Arguments are pasted in as raw JSON, so the caller supplies any quotes: 3 becomes a number,
// while "3" with escaped quotes becomes text. The bad cases below use this to give a field the
// wrong type.
std::string Entry(const std::string& id, const std::string& kind, const std::string& needShow = "false") {
  return R"({"ID": )" + id + R"(, "Name": "n", "Sprite": "Sprites/Items", "ItemType": )" + kind +
         R"(, "Description": "d", "NeedShow": )" + needShow + "}";
}

TEST(ItemKinds, NamesAndNumbersFollowTheList) {
  EXPECT_EQ(ItemTypeName(ItemType::d_sdt), "d_sdt");
  EXPECT_EQ(static_cast<int>(ItemType::qrv_d1_ykq), 1);
  EXPECT_EQ(static_cast<int>(ItemType::qrv_d4_ykq2), 7);
  EXPECT_EQ(static_cast<int>(ItemType::qrv_d30_sz), 95);
  EXPECT_EQ(ParseItemType("qrv_d18_ykq1"), ItemType::qrv_d18_ykq1);
  // Matching is case-sensitive, and an unknown name gives nullopt rather than a default kind.
  EXPECT_EQ(ParseItemType("QRV_D1_YKQ"), std::nullopt);
  // A value without a name is labelled by its number.
  EXPECT_EQ(ItemTypeLabel(static_cast<ItemType>(96)), "ItemType(96)");
  // The round trip from value to name and back would break if two kinds shared a name.
  for (int i = 0; i < kItemTypeCount; ++i)
    EXPECT_EQ(ParseItemType(ItemTypeName(static_cast<ItemType>(i))), static_cast<ItemType>(i)) << i;
}

TEST(ItemFile, ABadElementEndsTheReadAndKeepsTheRecordsBeforeIt) {
  struct Case {
    const char* what;
    std::string bad;
    const char* error;
  };
  const Case cases[] = {
      {"id as text", Entry("\"3\"", "\"qrv_d1_ykq\""), "\"ID\" must be a whole number"},
      {"need-show as a number", Entry("3", "\"qrv_d1_ykq\"", "1"), "\"NeedShow\" must be true or false"},
      {"kind in another case", Entry("3", "\"Qrv_d1_ykq\""), "unknown item kind \"Qrv_d1_ykq\""},
      {"missing key", R"({"ID": 3, "Name": "n", "Sprite": "s", "ItemType": "d_sdt", "NeedShow": true})",
       "missing key \"Description\""},
  };
  for (const Case& c : cases) {
    // The bad element sits between ids 1 and 5. Its zero-based index gives the "item 1: " prefix,
    // and the list ends with id 1 alone because reading stops before 5.
    const Json file = Json::parse("[" + Entry("1", "\"qrv_d1_ykq\"") + "," + c.bad + "," +
                                  Entry("5", "\"qrv_d2_ykq\"") + "]");
    ItemList list;
    const std::string error = ParseItemList(file, list);
    EXPECT_NE(error.find("item 1: "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    ASSERT_EQ(list.size(), 1u) << c.what;
    EXPECT_EQ(list[0]->ID, 1);
  }
}

TEST(ItemFile, RecordsKeepFileOrderAndEveryField) {
  ItemList list;
  // Id 9 comes before 2, so a list sorted by id would fail.
  ASSERT_EQ(ParseItemList(
                Json::parse("[" + Entry("9", "\"qrv_d30_sz\"", "true") + "," + Entry("2", "\"d_sdt\"") + "]"),
                list),
            "");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->ID, 9);
  EXPECT_EQ(list[0]->Name, "n");
  EXPECT_EQ(list[0]->Sprite, "Sprites/Items");
  EXPECT_EQ(list[0]->ItemType, ItemType::qrv_d30_sz);
  EXPECT_EQ(list[0]->Description, "d");
  EXPECT_TRUE(list[0]->NeedShow);
  EXPECT_EQ(list[1]->ID, 2);
}

// Unlike the bar tests, nothing is built in SetUp here: each test must write its Item.json first.
class CatalogueTest : public InventoryTest {};

TEST_F(CatalogueTest, TheManagerLoadsTheFileAndTheFirstOfTwoEqualIdsWins) {
  Write(res / "Jsons" / "Item.json",
        "[" + Entry("4", "\"qrv_d1_ykq\"") + "," + Entry("4", "\"qrv_d2_ykq\"") + "]");
  Resources::Global().ClearCache();
  BuildInventory();
  // Both records with id 4 stay in the list; only the lookup settles on the first.
  ASSERT_EQ(inventory->itemList.size(), 2u);
  EXPECT_EQ(inventory->GetItemById(4)->ItemType, ItemType::qrv_d1_ykq);
  EXPECT_EQ(inventory->GetItemById(5), nullptr);
  EXPECT_EQ(InventoryManager::Instance(), inventory);
}

TEST_F(CatalogueTest, AnEmptyOrMissingFileLeavesAnEmptyCatalogueAndStoresFail) {
  // An empty array is a valid file, so the failed store below comes from the unknown id.
  Write(res / "Jsons" / "Item.json", "[]");
  Resources::Global().ClearCache();
  BuildInventory();
  EXPECT_TRUE(inventory->itemList.empty());
  EXPECT_FALSE(Store(kKey));
  EXPECT_TRUE(log::Contains("要存储的物品ID不存在"));

  std::filesystem::remove(res / "Jsons" / "Item.json");
  Resources::Global().ClearCache();
  // Parses again on the manager already built, now with no file to find: the error is logged and
  // the list stays empty.
  inventory->ParseItemJson();
  EXPECT_TRUE(inventory->itemList.empty());
  EXPECT_TRUE(log::Contains("无法加载资源，路径为: Jsons/Item"));
}

}  // namespace
}  // namespace lk::game::test

namespace lk::game::test {
namespace {

TEST(BundledItems, EveryItemReadsAndItsPictureIsInItsAtlasAtBarSize) {
  Resources::Global().ClearCache();
  std::optional<Json> file = Resources::Global().LoadJson(InventoryManager::kItemFile);
  ASSERT_TRUE(file.has_value());
  ItemList list;
  ASSERT_EQ(ParseItemList(*file, list), "");
  ASSERT_GE(list.size(), 8u);
  std::set<int> ids;
  for (const auto& item : list) {
    // insert reports false in second when the id is already in the set, which exposes duplicates.
    EXPECT_TRUE(ids.insert(item->ID).second) << "id " << item->ID << " twice";
    // The sprite address joins atlas path and picture name with #, as in Sprites/Items#n.
    std::shared_ptr<Sprite> s = Resources::Global().LoadSprite(item->Sprite + "#" + item->Name);
    ASSERT_NE(s, nullptr) << item->Name;
    EXPECT_FALSE(IsLargeItemSprite(s.get())) << item->Name;
  }
}

}  // namespace
}  // namespace lk::game::test
