// The demo scene through the whole app: drawn offscreen and probed, and clicked in a real window.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "app/app.h"
#include "app/script_runner.h"
#include "engine/backend/sdl/sdl_display.h"
#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

extern char** environ;

namespace lk::app {
namespace {

const std::string kDemo = std::string(LK_SOURCE_ASSETS) + "/Scenes/Demo.json";

int Channel(uint32_t px, int shift) { return static_cast<int>((px >> shift) & 0xff); }
bool Near(uint32_t px, int r, int g, int b, int tol = 40) {
  return std::abs(Channel(px, 24) - r) < tol && std::abs(Channel(px, 16) - g) < tol &&
         std::abs(Channel(px, 8) - b) < tol;
}

Text* StatusText(Scene& s) { return s.Find("Status")->GetComponent<Text>(); }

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
}

TEST(DemoSceneTest, RealWindowClickPressesTheButton) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the system's GL and D-Bus libraries leak at exit, which the leak checker would report";
#endif
  if (std::system("command -v xdotool > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  App app;
  Options o;
  app.Init(o);
  ASSERT_TRUE(app.OpenDisplay(false));
  if (app.headless()) GTEST_SKIP() << "the window did not open";
  ASSERT_TRUE(app.LoadScene(kDemo));
  for (int i = 0; i < 20; ++i) app.Step(App::kHeadlessFrameTime);
  // The button's centre in window coordinates (screen pixels are bottom-up; the window's are top-down).
  Vec2 c[4];
  app.scene().Find("Button")->GetComponent<RectTransform>()->GetWorldCorners(c);
  Vec2 mid = (c[0] + c[2]) * 0.5f;
  int x = static_cast<int>(mid.x), y = app.display()->Height() - static_cast<int>(mid.y);
  std::string cmd = "xdotool search --sync --name '^latchkey$' mousemove --window %1 " +
                    std::to_string(x) + " " + std::to_string(y) + " click 1";
  pid_t pid;
  const char* argv[] = {"sh", "-c", cmd.c_str(), nullptr};
  ASSERT_EQ(posix_spawnp(&pid, "sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  // Keep the window's events flowing while xdotool works.
  int status = 0;
  for (int i = 0; i < 600 && waitpid(pid, &status, WNOHANG) == 0; ++i) app.Step(App::kHeadlessFrameTime);
  for (int i = 0; i < 30; ++i) app.Step(App::kHeadlessFrameTime);
  EXPECT_EQ(StatusText(app.scene())->text, "已点击 · Clicked!");
}

}  // namespace
}  // namespace lk::app
