// UIPolygon takes taps only inside its polygon and lets the rest through; UIDepth sorts interface objects
// with a canvas of their own and scene objects through their sprites.
#include <gtest/gtest.h>

#include "app/register_all.h"
#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/screen/ui_depth.h"
#include "game/screen/ui_polygon.h"

namespace lk::game {
namespace {

class UiShapesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::RegisterAllTypes();
    SetScreenSize(640, 1136);
    GameObject* camObject = scene.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Camera>()->orthographicSize = 5.68f;
    canvasObject = scene.CreateObject("UICanvas");
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  }
  void TearDown() override { ResetScreen(); }

  // A 200 x 200 element centred on the canvas.
  GameObject* Element(const std::string& name) {
    GameObject* go = scene.CreateObject(name, canvasObject->transform());
    RectTransform* rt = EnsureRectTransform(go);
    rt->SetSizeDelta({200, 200});
    return go;
  }
  std::string Hit(Vec2 screen) {
    GameObject* g = events.Raycast(scene, screen);
    return g ? g->name() : "";
  }

  Scene scene;
  FrameLoop loop{scene};
  EventSystem events;
  GameObject* canvasObject = nullptr;
};

TEST_F(UiShapesTest, APolygonOverAButtonTakesTapsInsideItAndLetsTheRestThrough) {
  int clicks = 0;
  GameObject* below = Element("Button");
  below->AddComponent<Image>();
  below->AddComponent<Button>()->AddListener([&] { ++clicks; });
  GameObject* over = Element("Polygon");
  over->AddComponent<UIPolygon>();
  // A triangle filling the lower-left half of the element (canvas units, centred on the element).
  over->AddComponent<PolygonCollider2D>()->SetPoints({{-100, -100}, {100, -100}, {-100, 100}});
  loop.Step(1.0f / 60);
  // The screen is 640 x 1136 with one pixel per canvas unit; the element spans 220..420 x 468..668.
  EXPECT_EQ(Hit({250, 500}), "Polygon");  // lower-left: inside the triangle
  EXPECT_EQ(Hit({400, 650}), "Button");   // upper-right: outside it, the button below takes it
  EXPECT_EQ(Hit({100, 100}), "");         // outside both

  events.Process(scene, {PointerAction::Down, {400, 650}});
  events.Process(scene, {PointerAction::Up, {400, 650}});
  EXPECT_EQ(clicks, 1);
  events.Process(scene, {PointerAction::Down, {250, 500}});
  events.Process(scene, {PointerAction::Up, {250, 500}});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiShapesTest, APolygonElementWithoutItsColliderOrOverAnOverlayTakesNothing) {
  Element("Bare")->AddComponent<UIPolygon>();
  loop.Step(1.0f / 60);
  EXPECT_EQ(Hit({320, 568}), "");
  // Drawn as an overlay there is no event camera to take the point into the world.
  canvasObject->GetComponent<Canvas>()->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  GameObject* shaped = Element("Shaped");
  shaped->AddComponent<UIPolygon>();
  shaped->AddComponent<PolygonCollider2D>()->SetPoints({{-100, -100}, {100, -100}, {0, 100}});
  EXPECT_EQ(Hit({320, 568}), "");
}

TEST_F(UiShapesTest, DepthGivesAnInterfaceObjectItsOwnSortedCanvasAndSetsSceneSprites) {
  GameObject* panel = Element("Panel");
  UIDepth* uiDepth = panel->AddComponent<UIDepth>();
  uiDepth->order = 7;
  GameObject* prop = scene.CreateObject("Prop");
  SpriteRenderer* a = prop->AddComponent<SpriteRenderer>();
  SpriteRenderer* b = scene.CreateObject("Child", prop->transform())->AddComponent<SpriteRenderer>();
  UIDepth* spriteDepth = prop->AddComponent<UIDepth>();
  spriteDepth->isUI = false;
  spriteDepth->order = -3;
  loop.Step(1.0f / 60);
  Canvas* own = panel->GetComponent<Canvas>();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->overrideSorting);
  EXPECT_EQ(own->EffectiveSortingOrder(), 7);
  EXPECT_EQ(a->sortingOrder, -3);
  EXPECT_EQ(b->sortingOrder, -3);
}

}  // namespace
}  // namespace lk::game
