/*
 * Loads interface trees from JSON with LoadObjectTree and checks both outcomes. A good tree comes
 * back as a detached root, which the scene takes over under the fixture's canvas; only then are
 * its layout and its response to taps tested. A bad tree comes back without a root and with an
 * error text.
 */
#include <string>
#include <vector>

#include "engine/res/object_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace lk::test {
namespace {

// A panel as scene data writes it: layout, group, picture, label and a button that calls the canvas.
TEST_F(UiFixture, InterfaceTreesLoadFromDataAndWireTheirCalls) {
  const Json json = Json::parse(R"({
    "name": "Level_Panel",
    "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "CanvasGroup", "alpha": 0, "blocksRaycasts": false } ],
    "children": [
      { "name": "Start_Bt",
        "components": [
          { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
            "anchoredPosition": [0, 100], "sizeDelta": [240, 80] },
          { "type": "Image", "imageType": "Sliced", "color": "#e4572eff" },
          { "type": "Button", "onClick": [ { "target": ".", "method": "OnEnter", "argument": "x" } ] } ],
        "children": [
          { "name": "Label",
            "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              { "type": "Text", "text": "开始", "fontSize": 36, "alignment": "MiddleCenter", "raycastTarget": false } ] } ] } ] })");
  TreeLoadResult loaded = LoadObjectTree(json, "Level_Panel.json");
  ASSERT_TRUE(loaded.root) << loaded.error;
  // Ownership moves into the scene, so loaded.root must not be used afterwards. The parent
  // matters: the panel's stretched anchors take their size from the canvas.
  GameObject* panel = scene.Adopt(std::move(loaded.root), canvasObject->transform());
  GameObject* button = panel->transform()->Find("Start_Bt")->gameObject();
  Text* label = button->transform()->Find("Label")->gameObject()->GetComponent<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->alignment, TextAlign::MiddleCenter);
  ASSERT_EQ(button->GetComponent<Button>()->onClick.size(), 1u);
  // The target "." is the root of the loaded tree, not the button that holds the call.
  EXPECT_EQ(button->GetComponent<Button>()->onClick[0].target.Get(), panel);

  Vec2 w[4];
  button->GetComponent<RectTransform>()->GetWorldCorners(w);
  // The pivot is at the middle of the bottom edge: half of 240 left of a centre at x = 320 gives
  // 200, and the bottom edge lies 100 above the panel's.
  EXPECT_NEAR(w[0].x, 200, 1e-3f);
  EXPECT_NEAR(w[0].y, 100, 1e-3f);
  // Hidden and not blocking: taps go through to nothing; shown: the button (not its label) takes them.
  EXPECT_EQ(events.Raycast(scene, {320, 140}), nullptr);
  panel->GetComponent<CanvasGroup>()->alpha = 1;
  panel->GetComponent<CanvasGroup>()->blocksRaycasts = true;
  EXPECT_EQ(events.Raycast(scene, {320, 140}), button);
}

TEST_F(UiFixture, BadInterfaceDataIsReportedWithTheField) {
  const Json json =
      Json::parse(R"({ "name": "P", "components": [ { "type": "Image", "imageType": "Tiled" } ] })");
  TreeLoadResult loaded = LoadObjectTree(json, "P.json");
  // One bad value rejects the whole tree: no partly built root is returned, and the error quotes
  // the value.
  EXPECT_FALSE(loaded.root);
  EXPECT_NE(loaded.error.find("Tiled"), std::string::npos) << loaded.error;
}

}  // namespace
}  // namespace lk::test
