/*
 * Checks the geometry of interface rectangles against figures worked out by hand. The canvas scale
 * is tested as a plain function; the other tests build objects on the fixture's canvas and read
 * sizes, corners and positions back through RectTransform or Image. Where the screen or the render
 * mode changes, Raycast is called for its side effect of running the layout, so it has to come
 * before the results are read.
 */
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "ui_fixture.h"

namespace lk::test {
namespace {

// At 1280 x 1136 the ratios are 2 and 1; halfway between them in log space is 2^0.5 = 1.41421,
// where a linear mean would give 1.5. Match 0 uses the width ratio alone and match 1 the height
// ratio.
TEST(CanvasScale, BlendsWidthAndHeightInLogSpace) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  const Case cases[] = {
      {{640, 1136}, 0, 1},
      {{1080, 1920}, 0, 1.6875f},
      {{1080, 1920}, 1, 1920.0f / 1136},
      {{1280, 1136}, 0.5f, 1.41421f},
      {{540, 960}, 0, 540.0f / 640},
      {{540, 960}, 7, 960.0f / 1136},  // clamped
      {{0, 960}, 0, 1},                // no screen yet: unscaled
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CanvasScale(c.screen, {640, 1136}, c.match), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y;
}

TEST_F(UiFixture, RootCanvasCoversTheScreenInPixels) {
  SetScreenSize(1080, 1920);
  events.Raycast(scene, {0, 0});  // runs the layout
  RectTransform* rt = canvasObject->GetComponent<RectTransform>();
  // Size is in canvas units, 1920 / 1.6875 or about 1137.8 high, while the world corners below are
  // in pixels. Corner 0 is the bottom-left and corner 2 the top-right.
  EXPECT_NEAR(rt->size().x, 640, 1e-3f);
  EXPECT_NEAR(rt->size().y, 1920 / 1.6875f, 1e-3f);
  Vec2 c[4];
  rt->GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, 0, 1e-3f);
  EXPECT_NEAR(c[0].y, 0, 1e-3f);
  EXPECT_NEAR(c[2].x, 1080, 1e-2f);
  EXPECT_NEAR(c[2].y, 1920, 1e-2f);
  EXPECT_NEAR(canvas->scaleFactor(), 1.6875f, 1e-5f);
}

TEST_F(UiFixture, AnchorPresetsPlaceRectanglesInTheParent) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vec2 bottomLeft, topRight;  // expected screen corners on the 640 x 1136 canvas
  };
  // Size is the anchor span plus sizeDelta, and the pivot sits at the anchor plus the anchored
  // offset. For "stretch all" the width is 640 - 20 = 620 about x = 320, giving 10..630. For
  // "top-left" the pivot is at y = 1136 - 20 = 1116 and the 50 units hang below it, down to 1066.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {270, 543}, {370, 593}},
      {"top-left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 1066}, {110, 1116}},
      {"bottom-right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 40}, {595, 5}, {635, 45}},
      {"stretch all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {630, 1116}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, {0, 30}, {640, 150}},
      {"right column", {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {80, 0}, {560, 0}, {640, 1136}},
  };
  for (const Case& c : cases) {
    GameObject* go = scene.CreateObject(c.name, canvasObject->transform());
    RectTransform* rt = EnsureRectTransform(go);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    Vec2 w[4];
    rt->GetWorldCorners(w);
    EXPECT_NEAR(w[0].x, c.bottomLeft.x, 1e-3f) << c.name;
    EXPECT_NEAR(w[0].y, c.bottomLeft.y, 1e-3f) << c.name;
    EXPECT_NEAR(w[2].x, c.topRight.x, 1e-3f) << c.name;
    EXPECT_NEAR(w[2].y, c.topRight.y, 1e-3f) << c.name;
  }
}

TEST_F(UiFixture, TransformMovesBecomeTheAnchoredPositionAndResizesKeepIt) {
  Image* parentImage = AddImage("Panel", {320, 568}, {400, 400});
  GameObject* child = scene.CreateObject("Child", parentImage->transform());
  RectTransform* rt = EnsureRectTransform(child);
  rt->anchorMin = rt->anchorMax = {1, 1};  // top-right corner of the panel
  rt->SetAnchoredPosition({-10, -10});
  // Local positions count from the panel's centre: its corner is at (200, 200), and 200 - 10 =
  // 190.
  EXPECT_EQ(child->transform()->localPosition(), (Vec3{190, 190, 0}));
  // A tween or a script moves the transform: the rectangle takes that place as its own.
  child->transform()->SetLocalPosition({150, 100, 0});
  // The offset is taken back from the corner: 150 - 200 = -50 and 100 - 200 = -100.
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{-50, -100}));
  // The parent grows: the child stays at the same offset from the parent's corner.
  parentImage->rectTransform()->SetSizeDelta({600, 400});
  // Only the parent was resized, so the child is placed anew here. The corner is now at x = 300,
  // and 300 - 50 = 250; the height did not change, so y stays 100.
  rt->Apply();
  EXPECT_EQ(child->transform()->localPosition(), (Vec3{250, 100, 0}));
  // Reparented with its local place kept, then put at the parent's pivot, as instantiating into a slot does.
  Image* slot = AddImage("Slot", {100, 100}, {80, 80});
  child->transform()->SetParent(slot->transform(), false);
  child->transform()->SetLocalPosition({0, 0, 0});
  Vec2 w[4];
  rt->GetWorldCorners(w);
  // The midpoint of opposite corners is the centre, so the check does not depend on the child's
  // size.
  EXPECT_NEAR((w[0].x + w[2].x) / 2, 100, 1e-3f);
  EXPECT_NEAR((w[0].y + w[2].y) / 2, 100, 1e-3f);
}

TEST_F(UiFixture, NativeSizeFollowsTheSpriteDensity) {
  auto tex = std::make_shared<Texture>();
  tex->width = 256;
  tex->height = 256;
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = tex;
  sprite->rect = {0, 0, 200, 100};
  sprite->pixelsPerUnit = 200;  // art drawn at 2x
  Image* image = AddImage("Key", {320, 568}, {10, 10});
  // Stretched anchors would tie the size to the parent, so SetNativeSize has to bring them
  // together.
  image->rectTransform()->SetAnchors({0, 0}, {1, 1});
  image->sprite = sprite;
  image->SetNativeSize();
  RectTransform* rt = image->rectTransform();
  EXPECT_EQ(rt->anchorMax, rt->anchorMin);
  // The sprite's 200 x 100 rectangle counts, not the 256 pixel texture: at 200 pixels per unit it
  // gives half as many canvas units.
  EXPECT_EQ(rt->size(), (Vec2{100, 50}));
}

TEST_F(UiFixture, APreservedShapeFitsInsideItsRectangleAndAnEnvelopeCoversIt) {
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = {0, 0, 640, 1136};                        // a portrait backdrop
  Image* image = AddImage("Bg", {320, 568}, {852, 1136});  // on a 3:4 screen
  image->sprite = sprite;
  EXPECT_EQ(image->DrawRect().w, 852);  // stretched as it is
  image->preserveAspect = true;
  // Fitting uses the smaller of 852 / 640 = 1.331 and 1136 / 1136 = 1, so the sprite keeps its
  // size. The envelope below uses the larger, which raises the height to about 1512.
  EXPECT_FLOAT_EQ(image->DrawRect().w, 640);
  EXPECT_FLOAT_EQ(image->DrawRect().h, 1136);
  image->preserveAspect = false;
  image->envelopeAspect = true;
  const RectF cover = image->DrawRect();
  EXPECT_FLOAT_EQ(cover.w, 852);
  EXPECT_FLOAT_EQ(cover.h, 852 * 1136.0f / 640);
  EXPECT_FLOAT_EQ(cover.y, -cover.h / 2);  // spilt evenly about the centre pivot
  // On a tall 9:20 screen the sides spill instead.
  image->rectTransform()->SetSizeDelta({640, 1422});
  EXPECT_FLOAT_EQ(image->DrawRect().h, 1422);
  EXPECT_FLOAT_EQ(image->DrawRect().w, 1422 * 640.0f / 1136);
}

TEST_F(UiFixture, CameraCanvasFillsTheCameraViewInWorldUnits) {
  GameObject* camObject = scene.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->transform()->SetPosition({3, 0, -10});
  Camera* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 5.68f;  // 11.36 units tall: one canvas unit is 0.01 world units here
  canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  Image* image = AddImage("Slot", {320, 568}, {100, 100});
  events.Raycast(scene, {0, 0});
  const Vec3 p = image->transform()->position();
  EXPECT_NEAR(p.x, 3, 1e-4f);  // the canvas follows the camera
  EXPECT_NEAR(p.y, 0, 1e-4f);
  Vec2 w[4];
  image->rectTransform()->GetWorldCorners(w);
  EXPECT_NEAR(w[2].x - w[0].x, 1.0f, 1e-4f);
  // The slot covers x 270..370 and y 518..618 on screen. Points are still given in pixels,
  // although the corners are in world units.
  EXPECT_TRUE(image->rectTransform()->ContainsScreenPoint({360, 600}));
  EXPECT_FALSE(image->rectTransform()->ContainsScreenPoint({380, 568}));
}

}  // namespace
}  // namespace lk::test
