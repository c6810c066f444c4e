// Screen adaptation: the camera and canvas match for narrow, exact and wide screens, a resize re-running
// it from the scene's values, and the canvas width the plane shooter bounds its movement by.
#include "game/screen/screen_mgr.h"

#include <gtest/gtest.h>

#include "app/register_all.h"
#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace lk::game {
namespace {

class ScreenMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { app::RegisterAllTypes(); }
  void TearDown() override { ResetScreen(); }

  // The main scene's shape: a main camera and a camera canvas with its scaler and the ScreenMgr.
  ScreenMgr* Build(int w, int h, float cameraSize, float match = 1) {
    SetScreenSize(w, h);
    GameObject* camObject = scene.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    camera = camObject->AddComponent<Camera>();
    camera->orthographicSize = cameraSize;
    GameObject* ui = scene.CreateObject("UICanvas");
    Canvas* canvas = ui->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    scaler = ui->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = match;
    return ui->AddComponent<ScreenMgr>();
  }

  Scene scene;
  FrameLoop loop{scene};
  Camera* camera = nullptr;
  CanvasScaler* scaler = nullptr;
};

TEST_F(ScreenMgrTest, WidensTheCameraOnlyWhenTheScreenShowsLessThanTheDesignWidth) {
  struct Case {
    const char* shape;
    int w, h;
    float cameraSize;
    float expectSize;
    float expectMatch;
  };
  const Case cases[] = {
      {"9:16 (the worked example)", 1080, 1920, 5.0f, 6.4f / 1.125f, 0},
      {"9:19.5, narrower", 1080, 2340, 5.68f, 6.4f / (2 * 1080.0f / 2340.0f), 0},
      {"exactly the design width", 1000, 1000, 3.2f, 3.2f, 1},
      {"3:4, wider", 1080, 1440, 5.68f, 5.68f, 1},
      {"10:16, wider", 1000, 1600, 5.68f, 5.68f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    scene.Clear();
    ScreenMgr* mgr = Build(c.w, c.h, c.cameraSize);
    EXPECT_EQ(ScreenMgr::Instance(), mgr);
    EXPECT_FLOAT_EQ(mgr->oriOrthographicSize, c.cameraSize);
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.expectSize);
    EXPECT_FLOAT_EQ(mgr->GetMatchWidthOrHeight(), c.expectMatch);
    EXPECT_FLOAT_EQ(mgr->aspectRatio, static_cast<float>(c.w) / static_cast<float>(c.h));
    // Whatever the shape, at least the design width of the world is in view.
    EXPECT_GE(camera->ViewWidth(ScreenSize()), 6.4f - 1e-4f);
  }
}

TEST_F(ScreenMgrTest, CanvasWidthIsMeasuredAtTheEndOfTheFirstFrameAndAgainAfterAResize) {
  ScreenMgr* mgr = Build(1080, 1920, 5.68f);
  EXPECT_EQ(mgr->CanvasWidth, 0);
  loop.Step(1.0f / 60);
  EXPECT_NEAR(mgr->CanvasWidth, 640, 0.01f);  // matched to the width

  // The window turns wide: the scene's camera size and height match come back, the canvas is wider.
  SetScreenSize(1080, 1440);
  loop.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.68f);
  EXPECT_FLOAT_EQ(mgr->GetMatchWidthOrHeight(), 1);
  EXPECT_NEAR(mgr->CanvasWidth, 1080 * 1136.0f / 1440, 0.05f);

  // And narrow again: widened from the scene's size, not from the last adapted one.
  SetScreenSize(1080, 2400);
  loop.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.4f / (2 * 1080.0f / 2400.0f));
  EXPECT_NEAR(mgr->CanvasWidth, 640, 0.01f);
}

TEST_F(ScreenMgrTest, FullScreenRestoresTheCameraAndMatchesTheHeight) {
  ScreenMgr* mgr = Build(1080, 1920, 5.0f, 0.5f);
  ASSERT_FLOAT_EQ(mgr->GetMatchWidthOrHeight(), 0);
  mgr->FullScreen();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
  EXPECT_FLOAT_EQ(mgr->GetMatchWidthOrHeight(), 1);
}

TEST_F(ScreenMgrTest, WithoutACameraNothingIsAdaptedAndNothingBreaks) {
  SetScreenSize(1080, 1920);
  GameObject* ui = scene.CreateObject("UICanvas");
  ui->AddComponent<Canvas>();
  ui->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  log::ClearRecords();
  ScreenMgr* mgr = ui->AddComponent<ScreenMgr>();
  loop.Step(1.0f / 60);
  loop.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(mgr->GetMatchWidthOrHeight(), 1);
  EXPECT_EQ(mgr->orthographicSize, 0);
  EXPECT_TRUE(log::Contains("needs a main camera"));
}

}  // namespace
}  // namespace lk::game
