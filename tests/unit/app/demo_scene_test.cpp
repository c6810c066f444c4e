// The demo scene through the whole app: drawn offscreen and probed, and clicked in a real window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/script_runner.h"
#include "engine/backend/sdl/sdl_display.h"
#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/temp_folder.h"
#include "support/window_input.h"

namespace lk::app {
namespace {

const std::string kDemo = std::string(LK_SOURCE_ASSETS) + "/Scenes/Demo.json";

int Channel(uint32_t px, int shift) {
  return static_cast<int>((px >> shift) & 0xff);
}
bool Near(uint32_t px, int r, int g, int b, int tol = 40) {
  return std::abs(Channel(px, 24) - r) < tol && std::abs(Channel(px, 16) - g) < tol &&
         std::abs(Channel(px, 8) - b) < tol;
}

Text* StatusText(Scene& s) {
  return s.Find("Status")->GetComponent<Text>();
}

TEST(DemoSceneTest, DrawsOffscreenAndAnswersAScriptedTap) {
  App app;
  Options o;
  o.headless = true;
  app.Init(o);
  ASSERT_TRUE(app.OpenDisplay(true));
  ASSERT_TRUE(app.LoadScene(kDemo));
  for (int i = 0; i < 3; ++i) app.Step(App::kHeadlessFrameTime);
  std::string shot = ::testing::TempDir() + "/demo.png";
  ASSERT_TRUE(app.Screenshot(shot));
  PixelBuffer px;
  ASSERT_TRUE(LoadPng(shot, px));
  EXPECT_EQ(px.width, 540);
  // The button's accent red at its centre, the cream panel beside it, the floor's warm tan low down.
  EXPECT_TRUE(Near(px.At(270, 245), 0xe4, 0x57, 0x2e)) << std::hex << px.At(270, 245);
  EXPECT_TRUE(Near(px.At(80, 200), 0xff, 0xf5, 0xe1)) << std::hex << px.At(80, 200);
  EXPECT_TRUE(Near(px.At(40, 940), 0xe8, 0xc9, 0xa0, 60)) << std::hex << px.At(40, 940);
  // The title is drawn: some dark pixels in its row.
  int dark = 0;
  for (int x = 100; x < 440; ++x)
    if (Near(px.At(x, 100), 0x2b, 0x22, 0x33, 60)) ++dark;
  EXPECT_GT(dark, 10);

  std::string error;
  auto script = ParsePlayScript("tap Button\n", "demo.play", &error);
  ASSERT_TRUE(script) << error;
  ScriptRunner runner(app, ::testing::TempDir(), kDemo);
  EXPECT_EQ(runner.Run(*script), 0) << runner.failure();
  EXPECT_EQ(StatusText(app.scene())->text, "已点击 · Clicked!");

  // A failed expectation stops the script and names its file and line.
  auto failing =
      ParsePlayScript("wait 1 frames\nexpect log \"never written\"\ntap Button\n", "fail.play", &error);
  ASSERT_TRUE(failing);
  EXPECT_EQ(runner.Run(*failing), 1);
  EXPECT_EQ(runner.failure().rfind("fail.play:2: no log line contains \"never written\"", 0), 0u)
      << runner.failure();
}

TEST(DemoSceneTest, RealWindowClickPressesTheButton) {
  std::string why;
  if (!WindowTestsCanRun(&why)) GTEST_SKIP() << why;
  App app;
  Options o;
  app.Init(o);
  ASSERT_TRUE(app.OpenDisplay(false));
  if (app.headless()) GTEST_SKIP() << "the window did not open";
  ASSERT_TRUE(app.LoadScene(kDemo));
  for (int i = 0; i < 20; ++i) app.Step(App::kHeadlessFrameTime);
  Vec2 c[4];
  app.scene().Find("Button")->GetComponent<RectTransform>()->GetWorldCorners(c);
  ClickWindow(app, (c[0] + c[2]) * 0.5f);
  EXPECT_EQ(StatusText(app.scene())->text, "已点击 · Clicked!");
}

// The main scene in a real window on a fresh data folder; scripts play it with real clicks and drags.
class MainSceneWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!WindowTestsCanRun(&why)) GTEST_SKIP() << why;
    options_.dataDir = dataFolder_.Path();
    app_.Init(options_);
    ASSERT_TRUE(app_.OpenDisplay(false));
    if (app_.headless()) GTEST_SKIP() << "the window did not open";
    ASSERT_TRUE(app_.LoadScene(MainScenePath()));
  }
  void Play(const std::string& text, const std::string& name) {
    std::string error;
    auto script = ParsePlayScript(text, name, &error);
    ASSERT_TRUE(script) << error;
    ScriptRunner runner(app_, ::testing::TempDir(), MainScenePath());
    runner.SetTapper([&](Vec2 p) { ClickWindow(app_, p); });
    runner.SetDragger([&](Vec2 a, Vec2 b) { DragWindow(app_, a, b); });
    runner.SetHolder([&](Vec2 p, float seconds) { HoldWindow(app_, p, seconds); });
    EXPECT_EQ(runner.Run(*script), 0) << runner.failure();
  }
  lk::test::TempFolder dataFolder_{"lk-window"};
  Options options_;
  App app_;
};

TEST_F(MainSceneWindowTest, RealClicksGoFromHomeToAWonLevelAndBack) {
  Play(
      "tap Start_Bt\nwait 0.3\nexpect panel Level_Panel\ntap Level_Bt1\ntap Level_Bt1\nwait 0.5\n"
      "expect level 1\ntap JiaoChengClose_Bt\nwait 0.3\ntap Cat\nwait 0.5\ntap Bulb\nwait 0.3\n"
      "drag slot:0 Lamp\nwait 0.5\ntap Switch\nwait 1.5\nexpect panel JieSuan_Panel\n"
      "tap ZhuYe_Bt\nwait 0.3\nexpect panel Home_Panel\nexpect unlocked 2\n",
      "window.play");
}

TEST_F(MainSceneWindowTest, RealClicksAndADragPlayAnItemPuzzle) {
  ASSERT_TRUE(app_.PlaceTestLevel(3));
  // Open the cabinet, take the key, drag it from the bar onto the door.
  Play(
      "tap Cabinet\nwait 0.6\ntap Key\nwait 0.8\nexpect inventory 1 1\ndrag slot:0 Door\nwait 2\n"
      "expect panel JieSuan_Panel\n",
      "window-level3.play");
}

TEST_F(MainSceneWindowTest, RealClicksUseAnItemByTapToUse) {
  ASSERT_TRUE(app_.PlaceTestLevel(3));
  // With tap to use on, a click on the key's slot and a click on the door do what the drag does.
  Play(
      "option TapToUse on\ntap Cabinet\nwait 0.6\ntap Key\nwait 0.8\ntap slot:0\n"
      "expect object TapToUse_Catcher active\ntap Door\nwait 2\nexpect panel JieSuan_Panel\n"
      "option TapToUse off\n",
      "window-level3-tap.play");
}

TEST_F(MainSceneWindowTest, HeldArrowsFlyThePlane) {
  ASSERT_TRUE(app_.PlaceTestLevel(6));
  GameObject* plane = app_.scene().Find("Plane");
  ASSERT_TRUE(plane);
  // A real press held on an arrow repeats its move every frame until the release. The plane flies right
  // first: the storm clouds on that side come last.
  Play("hold RightBtn 0.6\n", "window-level6-right.play");
  const float right = plane->transform()->position().x;
  EXPECT_GT(right, 0.5f);
  Play("hold LeftBtn 0.2\n", "window-level6-left.play");
  EXPECT_LT(plane->transform()->position().x, right);
}

TEST_F(MainSceneWindowTest, AfterAResizeTheLayoutFollowsAndATapLandsOnTheButtonItIsDrawnOver) {
  for (int i = 0; i < 10; ++i) app_.Step(App::kHeadlessFrameTime);
  const Camera* camera = Camera::Main(&app_.scene());
  ASSERT_NE(camera, nullptr);
  // Narrower than the design shape: the camera widens; then wider than any phone: a border at the sides.
  struct Shape {
    int w, h;
    bool bordered;
  };
  for (const Shape& shape : {Shape{500, 1000, false}, Shape{900, 700, true}, Shape{600, 900, false}}) {
    SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
    XdoWhileStepping(app_, "xdotool search --sync --pid $PPID --name '^latchkey$' windowsize --sync %1 " +
                               std::to_string(shape.w) + " " + std::to_string(shape.h));
    for (int i = 0; i < 10; ++i) app_.Step(App::kHeadlessFrameTime);
    const int areaW = app_.display()->Width(), areaH = app_.display()->Height();
    EXPECT_EQ(areaH, shape.h);
    if (shape.bordered)
      EXPECT_LT(areaW, shape.w);
    else
      EXPECT_EQ(areaW, shape.w);
    EXPECT_EQ(ScreenSize(), (Vec2{static_cast<float>(areaW), static_cast<float>(areaH)}));
    // At least the design width of the world is in view, and the canvas covers the whole game area.
    EXPECT_GE(camera->ViewWidth(ScreenSize()), 6.4f - 1e-3f);
    Vec2 c[4];
    app_.scene().Find("UICanvas")->GetComponent<RectTransform>()->GetWorldCorners(c);
    EXPECT_NEAR((c[2] - c[0]).x, camera->ViewWidth(ScreenSize()), 0.02f);
  }
  // Fullscreen (what F11 and Alt+Enter switch) covers the X server's screen; back, the window is as it was.
  app_.display()->ToggleFullscreen();
  for (int i = 0; i < 20; ++i) app_.Step(App::kHeadlessFrameTime);
  EXPECT_TRUE(app_.display()->IsFullscreen());
  EXPECT_EQ(app_.display()->Height(), 1024);
  app_.display()->ToggleFullscreen();
  for (int i = 0; i < 20; ++i) app_.Step(App::kHeadlessFrameTime);
  EXPECT_FALSE(app_.display()->IsFullscreen());
  EXPECT_EQ(app_.display()->Geometry().width, 600);
  EXPECT_EQ(app_.display()->Geometry().height, 900);
  Play(
      "tap Start_Bt\nwait 0.3\nexpect panel Level_Panel\ntap LevelHome_Bt\nwait 0.3\nexpect panel "
      "Home_Panel\n",
      "resized.play");
}

TEST_F(MainSceneWindowTest, RealInputPlaysTheLevelsInOrderFromTheHomePage) {
  // The long walkthrough from the home page through the levels before the plane shooter. From there on the
  // mini-games run on clocks that the script's fixed waits follow, and a real click or hold lasts as many
  // frames as the X server takes, so those sections are played in fixed frames only (headless, by ctest).
  const std::string file = std::string(LK_SOURCE_ASSETS) + "/../tests/play/every_level_in_order.play";
  std::ifstream in(file);
  if (!in) GTEST_SKIP() << "no script " << file;
  std::stringstream text;
  text << in.rdbuf();
  std::string script = text.str();
  const size_t plane = script.find("\n# Level 6");
  ASSERT_NE(plane, std::string::npos) << "no level 6 section in " << file;
  script.resize(plane + 1);
  script += "expect unlocked 6\n";
  Play(script, file);
}

}  // namespace
}  // namespace lk::app
