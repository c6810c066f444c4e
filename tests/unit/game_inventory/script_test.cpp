// The play-script runner on a small scene of its own with a camera canvas: tapping a collectable, the
// inventory expectation by id and by kind, and a drag from "slot:0" onto a drop target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "app/script_runner.h"
#include "engine/object/scene.h"
#include "engine/res/object_loader.h"
#include "game/inventory/slot.h"

namespace lk::game::test {
namespace {

// The camera shows 5.68 units above and below y 0, so PickedItem at y -20 waits out of view while
// Door and Remote lie inside it. The slots are 90 wide and placed 100 apart (80 and 180), which
// leaves a gap of 10, so a press on one does not land on the other. Drop accepts just the kind
// qrv_d1_ykq, takes the item and then hides Door, so one drag leaves two effects to check.
constexpr const char* kScene = R"({"objects": [
  {"name": "PTextureMgr", "components": [{"type": "PTextureMgr"}]},
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "orthographicSize": 5.68}]},
  {"name": "PickedItem", "transform": {"position": [0, -20, 0]},
   "components": [{"type": "SpriteRenderer", "sortingOrder": 50},
                  {"type": "Draggable2D", "returnDuration": 0},
                  {"type": "BoxCollider2D", "size": [0.6, 0.6], "isTrigger": true}, {"type": "UIItem"}],
   "children": [{"name": "Highlight", "components": [{"type": "SpriteRenderer", "sortingOrder": 49}]}]},
  {"name": "InventoryManager_Empty",
   "components": [{"type": "InventoryManager", "pickedItem": {"ref": "PickedItem"}}]},
  {"name": "UICanvas",
   "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera"}, {"type": "CanvasScaler"}],
   "children": [
     {"name": "ItemInventoryTab_Panel",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"type": "ItemInventoryTab"}, {"type": "ItemInventoryTab_Panel"}],
      "children": [
        {"name": "SlotA", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [80, 80],
           "sizeDelta": [90, 90]}, {"type": "Image"}, {"type": "Slot"}]},
        {"name": "SlotB", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [180, 80],
           "sizeDelta": [90, 90]}, {"type": "Image"}, {"type": "Slot"}]}]}]},
  {"name": "Level",
   "components": [{"type": "Flowchart", "blocks": [
     {"name": "Drop",
      "handler": {"type": "PickItemDrag", "targetObject": {"ref": "Level/Door", "component": "BoxCollider2D"},
                  "itemTypes": ["qrv_d1_ykq"]},
      "commands": [{"type": "ItemInteractionByFlow", "itemType": "qrv_d1_ykq"},
                   {"type": "SetActive", "targetGameObject": {"ref": "Level/Door"}, "activeState": false}]}]}],
   "children": [
     {"name": "Door", "transform": {"position": [-1, 2, 0]},
      "components": [{"type": "BoxCollider2D", "size": [1.2, 1.2], "isTrigger": true}]},
     {"name": "Remote", "transform": {"position": [1.5, 0.5, 0]},
      "components": [{"type": "BoxCollider2D"}, {"type": "Clickable2D"}, {"type": "StoreItem", "Id": 8}]}]}
]})";

// Plays one item's whole path: off the scene into a slot, then out of the slot onto Door. The two
// failing scripts come last because they run on the same runner and scene and count on the item
// being gone by then.
TEST(InventoryScriptTest, TapStoreExpectAndDragFromASlot) {
  const std::string file = ::testing::TempDir() + "/inventory_scene.json";
  // The unnamed stream closes at the end of this statement, so the file is complete before
  // LoadScene reads it.
  std::ofstream(file) << kScene;
  app::App app;
  app::Options o;
  o.headless = true;
  app.Init(o);
  ASSERT_TRUE(app.OpenDisplay(true));
  ASSERT_TRUE(app.LoadScene(file));
  auto tree = LoadObjectTree(Json::parse(R"({"name": "Item",
      "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "UIItem"}],
      "children": [{"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})"),
                             "item view");
  ASSERT_NE(tree.root, nullptr) << tree.error;
  auto view = std::make_shared<Template>();
  // Ownership of the loaded tree moves into the template, which both slots then share.
  view->root = std::move(tree.root);
  std::vector<Slot*> slots;
  app.scene().Walk([&](GameObject* g) {
    if (Slot* s = g->GetComponent<Slot>()) slots.push_back(s);
  });
  ASSERT_EQ(slots.size(), 2u);
  // The scene text gives the slots no item view, so it is set here, before the first frame and
  // before anything is stored.
  for (Slot* s : slots) s->PreItem = view;
  app.Step(app::App::kHeadlessFrameTime);

  std::string error;
  // The id 8 and the kind qrv_d1_ykq count the same stored item: the tap on Remote takes both from
  // 0 to 1, and the drop on Door brings the count back to 0.
  auto script = app::ParsePlayScript(
      "expect inventory qrv_d1_ykq 0\n"
      "tap Remote\n"
      "expect inventory qrv_d1_ykq 1\n"
      "expect inventory 8 1\n"
      "expect object Remote inactive\n"
      "drag slot:0 Door\n"
      "expect inventory 8 0\n"
      "expect object Door inactive\n",
      "inventory.play", &error);
  ASSERT_TRUE(script) << error;
  app::ScriptRunner runner(app, ::testing::TempDir(), file);
  EXPECT_EQ(runner.Run(*script), 0) << runner.failure();

  // Parsing accepts any count; the mismatch shows up only when the script runs. The drag has
  // emptied the bar, hence 0 held against the 2 asked for.
  auto failing = app::ParsePlayScript("expect inventory 8 2\n", "count.play", &error);
  ASSERT_TRUE(failing);
  EXPECT_EQ(runner.Run(*failing), 1);
  EXPECT_NE(runner.failure().find("the bar holds 0 of 8, not 2"), std::string::npos) << runner.failure();
  // The slot number is also checked at run time: the scene has slots 0 and 1, so 5 parses and then
  // fails.
  auto badSlot = app::ParsePlayScript("drag slot:5 Door\n", "slot.play", &error);
  ASSERT_TRUE(badSlot);
  EXPECT_EQ(runner.Run(*badSlot), 1);
  EXPECT_NE(runner.failure().find("no inventory slot 5"), std::string::npos) << runner.failure();
  app.scene().Clear();
}

}  // namespace
}  // namespace lk::game::test
