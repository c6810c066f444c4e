// The level author's console on the real main scene: each command's reply, its error on bad input, and
// its effect on the game once the frames it needs have run.
#include "app/console.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/app.h"
#include "app/game_inspector.h"
#include "flow/flowchart.h"
#include "game/base/level.h"
#include "game/facade/game_facade.h"
#include "game/facade/level_system.h"
#include "game/inventory/item_inventory_tab.h"
#include "game/ui/base_panel.h"
#include "game/ui/ui_manager.h"
#include "support/temp_folder.h"

namespace lk::app {
namespace {

// With no panel open the answer is "(none)", so a failed comparison is reported as a wrong effect
// and not as a null dereference.
std::string FrontPanel() {
  game::BasePanel* top = game::UIManager::Instance().TopPanel();
  return top ? top->name() : "(none)";
}

// An id that is not in the list reads as locked. A check that a level is locked would therefore
// also pass if that level were missing.
bool Unlocked(int id) {
  for (const auto& l : game::GameFacade::Instance()->mLevelSystem->Levels())
    if (l->Id == id) return l->UnLock;
  return false;
}

// Stops at the first locked level. An empty level list counts as all unlocked.
bool AllUnlocked() {
  for (const auto& l : game::GameFacade::Instance()->mLevelSystem->Levels())
    if (!l->UnLock) return false;
  return true;
}

int InBar(int id) {
  return game::ItemInventoryTab::Instance()->CountById(id);
}

// Members are destroyed in reverse order, so app_ goes before the two folders whose paths it and
// the console were given.
class ConsoleTest : public ::testing::Test {
 protected:
  // The display is opened before the scene is loaded, and two frames run before the test body
  // begins. A failed ASSERT here ends the set-up, and gtest then skips the body.
  void SetUp() override {
    Options o;
    o.headless = true;
    o.dataDir = data_.Path();
    app_.Init(o);
    ASSERT_TRUE(app_.OpenDisplay(true));
    ASSERT_TRUE(app_.LoadScene(MainScenePath()));
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app_.Step(App::kHeadlessFrameTime);
  }

  test::TempFolder data_;
  test::TempFolder shots_;
  App app_;
};

struct Case {
  const char* line;
  bool ok;
  const char* reply;             // a part of the reply
  int frames;                    // frames run after the command
  // May be null, for commands whose reply is all there is to check.
  std::function<bool()> effect;  // true when the game shows the command's effect
};

// All the cases run on one app and one console, so each starts from the state the earlier ones
// left. The battery count shows it: give 3 makes 3, take 1 leaves 2, and the refused take of 5
// must still leave 2.
TEST_F(ConsoleTest, EachCommandRepliesAndActsOnARealLevel) {
  Console console(app_, shots_.Path());
  // The order of the rows matters. "reset progress" locks level 2 again after "unlock all", so the
  // later "win" on level 1 has to be what unlocks it, and the "level 2" rows after that depend on
  // it. A row put in between can change what the following ones see.
  const Case cases[] = {
      {"frobnicate 3", false, "unknown command \"frobnicate\"", 0, nullptr},
      {"level", false, "usage: level N", 0, nullptr},
      {"level two", false, "bad level number \"two\"", 0, nullptr},
      {"level 99", false, "no level 99", 0, nullptr},
      {"level 2", false, "level 2 is locked", 0, nullptr},
      {"win", false, "no level is running", 0, nullptr},
      {"level 1", true, "level 1 (Level1) started", 2,
       [] { return FrontPanel() == "XinShouJiaoCheng_Panel"; }},
      {"tap JiaoChengClose_Bt", true, "tapped JiaoChengClose_Bt", 30,
       [] { return FrontPanel() == "Top_Panel"; }},
      {"tap Nowhere", false, "no active object named \"Nowhere\"", 0, nullptr},
      {"give 2 3", true, "gave 3 of item 2 (battery); the bar holds 3", 1, [] { return InBar(2) == 3; }},
      {"take 2", true, "took 1 of item 2 (battery); the bar holds 2", 1, [] { return InBar(2) == 2; }},
      {"take 2 5", false, "fewer than 5", 0, [] { return InBar(2) == 2; }},
      {"take 3", false, "the bar holds 0 of item 3 (screwdriver), fewer than 1", 0, nullptr},
      {"give 2 2.5", false, "bad count \"2.5\"", 0, nullptr},
      {"give 4242", false, "no item 4242 in the catalogue", 0, nullptr},
      {"var Volume 0.25", true, "Volume = 0.25", 0,
       [] { return game::GameFacade::Instance()->DataFlowchart->GetFloatVariable("Volume") == 0.25f; }},
      {"var Volume loud", false, "\"loud\" is not a float", 0, nullptr},
      {"var Nothing 1", false, "no variable Nothing", 0, nullptr},
      {"block NoSuchBlock", false, "no block NoSuchBlock", 0, nullptr},
      {"shot ../outside.png", false, "screenshot path refused", 0, nullptr},
      {"shot console/level1.png", true, "level1.png", 0, nullptr},
      {"unlock all", true, "levels unlocked", 0, AllUnlocked},
      {"reset progress", true, "reset", 0, [] { return !Unlocked(2) && Unlocked(1); }},
      {"unlock", false, "usage: unlock all", 0, nullptr},
      {"tap Lamp", true, "tapped Lamp", 20, nullptr},
      // Without a bulb in the lamp the switch only clicks.
      {"tap Switch", true, "tapped Switch", 90, [] { return FrontPanel() == "Top_Panel"; }},
      {"win", true, "the level ends: win-l1_win", 90,
       [] { return FrontPanel() == "JieSuan_Panel" && Unlocked(2); }},
      {"level 2", true, "level 2 (Level2) started", 2, [] { return FrontPanel() == "Top_Panel"; }},
      {"lose", true, "the level ends: lose-l2_lose", 90,
       [] { return FrontPanel() == "JieSuan_Panel" && game::GameFacade::Instance()->isLose; }},
      {"level 2", true, "started", 2, nullptr},
      {"win", true, "the level ends: win-l2_win", 90, [] { return Unlocked(3); }},
  };
  for (const Case& c : cases) {
    // Adds the command to the failure messages, since the rows share the same EXPECT lines.
    SCOPED_TRACE(c.line);
    const ConsoleReply reply = console.Run(c.line);
    EXPECT_EQ(reply.ok, c.ok) << reply.text;
    // Looks for the expected words anywhere in the reply, so a row can leave out parts that vary,
    // such as the folder in front of level1.png.
    EXPECT_NE(reply.text.find(c.reply), std::string::npos) << reply.text;
    // The effect is looked at after these frames; with 0 it must already show when Run returns.
    Frames(c.frames);
    // Calling an empty std::function would throw, so rows without an effect stop here.
    if (c.effect) {
      EXPECT_TRUE(c.effect());
    }
  }
  // The path given to "shot" is taken inside the folder handed to the console, subfolder included.
  EXPECT_TRUE(std::filesystem::exists(shots_.Path() + "/console/level1.png"));
}

TEST_F(ConsoleTest, BlockStartsAndWaitHoldsTheLinesAfterIt) {
  Console console(app_, shots_.Path());
  GameInspector inspector(console);
  // Run directly and not submitted, so it adds nothing to the inspector's lines counted below.
  ASSERT_TRUE(console.Run("level 1").ok);
  // A wait keeps the next lines queued until its game time has passed.
  inspector.Submit("wait 0.5");
  inspector.Submit("block Lamp");
  inspector.RunPending(false);
  // The block is still queued behind the wait at this point.
  EXPECT_FALSE(inspector.Idle());
  // The limit turns a wait that never ends into a failed assertion instead of a hang. For 0.5
  // seconds to pass within 40 frames, a frame must last at least 0.0125 seconds.
  for (int i = 0; i < 40 && !inspector.Idle(); ++i) {
    app_.Step(App::kHeadlessFrameTime);
    // This console is the test's own, so the loop passes it the frame time itself, before asking
    // for the next queued lines.
    console.Tick(App::kHeadlessFrameTime);
    inspector.RunPending(false);
  }
  ASSERT_TRUE(inspector.Idle());
  const std::vector<std::string>& lines = inspector.ConsoleLines();
  // Two lines for each submitted command, its echo and its reply. The size is asserted first
  // because the checks below index into the list.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "> block Lamp");
  EXPECT_EQ(lines[3], "block Lamp started on Level1");
}

}  // namespace
}  // namespace lk::app
