#pragma once
// A scene with one overlay canvas on a 640 x 1136 screen (one canvas unit = one pixel) and helpers to
// build interface elements and press the pointer.
#include <gtest/gtest.h>

#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/platform/device.h"
#include "engine/render/register_types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"

namespace lk::test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    RegisterUiTypes();
    SetScreenSize(640, 1136);
    canvasObject = scene.CreateObject("UICanvas");
    canvas = canvasObject->AddComponent<Canvas>();
    CanvasScaler* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 0;
    loop.AddSystem(&events);
  }
  void TearDown() override { ResetScreen(); }

  /// An image centred at a point of the canvas (pixels from the bottom-left), of a size.
  Image* AddImage(const std::string& name, Vec2 centre, Vec2 size, Transform* parent = nullptr) {
    GameObject* go = scene.CreateObject(name, parent ? parent : canvasObject->transform());
    RectTransform* rt = EnsureRectTransform(go);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return go->AddComponent<Image>();
  }
  /// A tap: down and up at the same point, delivered now.
  void Tap(Vec2 p) {
    events.Process(scene, {PointerAction::Down, p});
    events.Process(scene, {PointerAction::Up, p});
  }
  void Down(Vec2 p) { events.Process(scene, {PointerAction::Down, p}); }
  void Move(Vec2 p) { events.Process(scene, {PointerAction::Move, p}); }
  void Up(Vec2 p) { events.Process(scene, {PointerAction::Up, p}); }

  Scene scene;
  FrameLoop loop{scene};
  EventSystem events;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace lk::test
