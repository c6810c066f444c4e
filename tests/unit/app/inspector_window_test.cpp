// The level author's tools in a real window under the X server: the inspector over a level (opened with
// its key, keeping its clicks from the game, pictured with every panel), and hot reload of an edited
// level file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/console.h"
#include "app/game_inspector.h"
#include "engine/backend/sdl/sdl_display.h"
#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/res/resources.h"
#include "support/resource_roots.h"
#include "support/temp_folder.h"
#include "support/window_input.h"

namespace lk::app {
namespace {

// Runs xdotool on the game's window (%1 names it), the game stepping meanwhile.
void OnWindow(App& app, const std::string& what) {
  XdoWhileStepping(app, "xdotool search --sync --pid $PPID --name '^latchkey$' " + what);
}

class InspectorWindowTest : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    std::string why;
    if (!WindowTestsCanRun(&why)) GTEST_SKIP() << why;
    Options o;
    o.dataDir = data_.Path();
    app_.Init(o);
    DisplayOptions d;
    d.width = width;
    d.height = height;
    d.vsync = false;
    ASSERT_TRUE(app_.OpenDisplay(false, d));
    ASSERT_FALSE(app_.headless());
    ASSERT_TRUE(app_.LoadScene(MainScenePath()));
    Frames(3);
    ASSERT_TRUE(app_.console().Run("level 1").ok);
    Frames(2);
    ASSERT_TRUE(app_.console().Run("tap JiaoChengClose_Bt").ok);
    Frames(30);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_.Step(App::kHeadlessFrameTime);
  }

  test::TempFolder data_;
  App app_;
};

TEST_F(InspectorWindowTest, OpensWithItsKeyShowsEveryPanelAndKeepsItsClicks) {
  Open(1280, 960);
  if (IsSkipped()) return;
  // Typed into the inspector's console line, the commands run between frames and answer there.
  app_.inspector().Submit("give 2 2");
  app_.inspector().Submit("tap Lamp");
  app_.inspector().Submit("var Volume 0.8");
  Frames(20);
  ASSERT_GE(app_.inspector().ConsoleLines().size(), 6u);
  EXPECT_EQ(app_.inspector().ConsoleLines()[1], "gave 2 of item 2 (battery); the bar holds 2");
  GameObject* lamp = app_.events().LastPressed();
  ASSERT_TRUE(lamp);
  ASSERT_EQ(lamp->name(), "Lamp");

  SdlDisplay* display = app_.display();
  ASSERT_FALSE(display->InspectorOpen());
  OnWindow(app_, "windowfocus --sync %1 key F1");
  ASSERT_TRUE(display->InspectorOpen()) << "F1 did not open the inspector";
  Frames(5);

  // The game area is 720 points wide in the middle of the window; the object panel covers its left edge.
  // A click there stays with the inspector.
  OnWindow(app_, "mousemove --window %1 330 300 click 1");
  EXPECT_EQ(app_.events().LastPressed(), lamp) << "a click on the inspector reached the game";

  const std::string shot = "screenshots/inspector/level1_inspector.png";
  std::filesystem::remove(shot);
  display->CaptureWindowAtNextFrame(shot);
  Frames(2);
  EXPECT_TRUE(std::filesystem::exists(shot));

  // Closed again (the backquote key), the same click is the game's.
  OnWindow(app_, "windowfocus --sync %1 key grave");
  ASSERT_FALSE(display->InspectorOpen()) << "the backquote key did not close the inspector";
  OnWindow(app_, "mousemove --window %1 330 300 click 1");
  EXPECT_NE(app_.events().LastPressed(), lamp);
}

TEST_F(InspectorWindowTest, AnEditedLevelFileRestartsTheLevelAndF5ForcesIt) {
  // The level's file is a copy in a root searched before the shipped ones.
  test::TempFolder root;
  namespace fs = std::filesystem;
  const fs::path levels = fs::path(root.Path()) / "Prefabs/Levels";
  fs::create_directories(levels);
  const fs::path level = levels / "Level1.json";
  fs::copy_file(std::string(LK_SOURCE_ASSETS) + "/Resources/Prefabs/Levels/Level1.json", level);
  std::vector<std::string> roots = Resources::Global().Roots();
  roots.insert(roots.begin(), root.Path());
  test::ScopedResourceRoots scoped(roots);

  Open(540, 960);
  if (IsSkipped()) return;
  auto lampX = [&] {
    GameObject* lamp = app_.scene().Find("Lamp");
    return lamp ? lamp->transform()->localPosition().x : -100.0f;
  };
  ASSERT_FLOAT_EQ(lampX(), -0.3f);

  std::stringstream text;
  text << std::ifstream(level).rdbuf();
  std::string edited = text.str();
  const std::string from = "[-0.3, 4.75, 0]";
  ASSERT_NE(edited.find(from), std::string::npos);
  edited.replace(edited.find(from), from.size(), "[1.5, 4.75, 0]");
  std::ofstream(level, std::ios::trunc) << edited;

  for (int i = 0; i < 60 && lampX() != 1.5f; ++i) Frames(1);
  EXPECT_FLOAT_EQ(lampX(), 1.5f) << "the edited level did not come in";
  EXPECT_TRUE(log::Contains("hot reload (Level1.json changed): level 1 restarted"));

  OnWindow(app_, "windowfocus --sync %1 key F5");
  Frames(2);
  EXPECT_TRUE(log::Contains("hot reload (F5): level 1 restarted"));
}

}  // namespace
}  // namespace lk::app
