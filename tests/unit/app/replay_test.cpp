// A run recorded at the input level replays headless to the same end: the same level, bar, progress and
// picture. Once driven through the input queue (both suites run it), once by real clicks in a window.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "app/input_recorder.h"
#include "app/script_runner.h"
#include "engine/backend/sdl/sdl_display.h"
#include "engine/platform/log.h"
#include "engine/platform/text_file.h"
#include "engine/render/image_compare.h"
#include "game/facade/game_facade.h"
#include "game/facade/level_system.h"
#include "game/inventory/item_inventory_tab.h"
#include "support/temp_folder.h"
#include "support/window_input.h"

namespace lk::app {
namespace {

namespace fs = std::filesystem;

// Level 3 from a saved folder: through the level select, two items taken, one dragged onto the door and
// shaken back; the run ends with both in the bar.
constexpr const char* kPlay =
    "tap Start_Bt\nwait 0.3\ntap Level_Bt3\ntap Level_Bt3\nwait 0.5\ntap Frame\nwait 0.5\ntap Cabinet\n"
    "wait 0.15\ntap Key\nwait 0.15\ntap Screwdriver\nwait 0.15\ntap Cabinet\nwait 0.15\ntap Door\nwait 0.15\n"
    "drag slot:1 Door\nwait 0.6\n";

// Expectations that pin where a run ended: the level, the bar's count of every item, every level's lock.
std::string EndExpectations() {
  std::string out;
  game::GameFacade* facade = game::GameFacade::Instance();
  game::Level* level = facade ? facade->GetCurrLevel() : nullptr;
  out += "expect level " + (level ? std::to_string(level->Id) : std::string("(none)")) + "\n";
  if (game::ItemInventoryTab* bar = game::ItemInventoryTab::Instance())
    for (int id = 1; id <= 40; ++id)
      out += "expect inventory " + std::to_string(id) + " " + std::to_string(bar->CountById(id)) + "\n";
  if (facade && facade->mLevelSystem)
    for (const auto& l : facade->mLevelSystem->Levels())
      out += std::string("expect ") + (l->UnLock ? "unlocked " : "locked ") + std::to_string(l->Id) + "\n";
  return out;
}

int RunLatchkey(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string exe = LK_LATCHKEY;
  argv.push_back(exe.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ReplayTest : public ::testing::Test {
 protected:
  // Starts the game on the saved folder, recording from before its first frame.
  bool Open(bool window) {
    fs::copy(std::string(LK_SOURCE_ASSETS) + "/../tests/play/saves/levels_1_2_won", data_.Path(),
             fs::copy_options::recursive);
    Options o;
    o.dataDir = data_.Path();
    o.seed = 7;
    o.lang = "en";
    app_.Init(o);
    DisplayOptions d;
    // The window draws with the same software renderer as a headless run, so the pictures can agree.
    d.driver = "software";
    if (!app_.OpenDisplay(!window, d) || app_.headless() == window) return false;
    app_.StartRecording(true);
    return app_.LoadScene(MainScenePath());
  }

  // Plays the script, writes the recording with the end state's expectations and a screenshot appended,
  // replays it in a headless latchkey and compares the two ends.
  void PlayRecordAndReplay(ScriptRunner& runner) {
    std::string error;
    auto script = ParsePlayScript(kPlay, "record.play", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(runner.Run(*script), 0) << runner.failure();
    const std::string recorded = out_.Path() + "/recorded-end.png";
    ASSERT_TRUE(app_.Screenshot(recorded));
    const std::string recording = out_.Path() + "/run.play";
    ASSERT_TRUE(app_.recorder()->Write(recording, &error)) << error;
    const std::string text = *ReadTextFile(recording);
    EXPECT_NE(text.find("\nseed 7\nlang en\nscreen "), std::string::npos) << text;
    EXPECT_NE(text.find("\nsaves run-start\n"), std::string::npos) << text;
    EXPECT_TRUE(fs::exists(out_.Path() + "/run-start/Level.json"));
    EXPECT_NE(text.find("\ndown "), std::string::npos);
    EXPECT_NE(text.find("\nmove "), std::string::npos);
    std::ofstream(recording, std::ios::app) << EndExpectations() << "screenshot replay-end.png\n";

    const std::string replayData = out_.Path() + "/replay-data";
    ASSERT_EQ(RunLatchkey({"--script", recording, "--data-dir", replayData, "--screenshot-dir", out_.Path()}),
              0)
        << *ReadTextFile(recording);
    PixelBuffer a, b;
    ASSERT_TRUE(LoadPng(recorded, a));
    ASSERT_TRUE(LoadPng(out_.Path() + "/replay-end.png", b));
    const ImageTolerance tolerance;
    const ImageDiff diff = CompareImages(ScaleToWidth(a, 270), ScaleToWidth(b, 270), tolerance);
    EXPECT_TRUE(diff.matches) << DescribeDifference(diff, tolerance);
  }

  lk::test::TempFolder data_{"lk-replay-data"};
  lk::test::TempFolder out_{"lk-replay"};
  App app_;
};

TEST_F(ReplayTest, AHeadlessRunReplaysToTheSameEnd) {
  log::SetStderrEnabled(false);
  ASSERT_TRUE(Open(false));
  ScriptRunner runner(app_, out_.Path(), MainScenePath());
  PlayRecordAndReplay(runner);
  log::SetStderrEnabled(true);
}

TEST_F(ReplayTest, AWindowRunOfRealClicksReplaysHeadlessToTheSameEnd) {
  std::string why;
  if (!WindowTestsCanRun(&why)) GTEST_SKIP() << why;
  if (!Open(true)) GTEST_SKIP() << "the window did not open";
  ScriptRunner runner(app_, out_.Path(), MainScenePath());
  runner.SetTapper([&](Vec2 p) { ClickWindow(app_, p); });
  runner.SetDragger([&](Vec2 a, Vec2 b) { DragWindow(app_, a, b); });
  PlayRecordAndReplay(runner);
  // F12 on the window writes a bug report into the data folder.
  XdoWhileStepping(app_,
                   "xdotool search --sync --pid $PPID --name '^latchkey$' windowfocus --sync %1 key F12");
  std::error_code ec;
  fs::directory_iterator reports(fs::path(data_.Path()) / "bug-reports", ec);
  ASSERT_FALSE(ec) << "no bug-reports folder";
  ASSERT_NE(reports, fs::directory_iterator());
  EXPECT_TRUE(fs::exists(reports->path() / "screenshot.png"));
  EXPECT_TRUE(fs::exists(reports->path() / "recording.play"));
}

TEST_F(ReplayTest, ABugReportHoldsTheRecordingTheLogAScreenshotAndTheSaves) {
  log::SetStderrEnabled(false);
  ASSERT_TRUE(Open(false));
  for (int i = 0; i < 5; ++i) app_.Step(App::kHeadlessFrameTime);
  std::optional<std::string> first = app_.WriteBugReport();
  std::optional<std::string> second = app_.WriteBugReport();
  log::SetStderrEnabled(true);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(fs::path(*first).parent_path(), fs::path(data_.Path()) / "bug-reports");
  for (const char* f : {"recording.play", "recording-start/Level.json", "log.txt", "screenshot.png",
                        "saves/settings.json", "saves/Level.json"})
    EXPECT_TRUE(fs::exists(fs::path(*first) / f)) << f;
  EXPECT_NE(ReadTextFile(*first + "/recording.play")->find("wait 5 frames"), std::string::npos);
  EXPECT_NE(ReadTextFile(*first + "/log.txt")->find("random seed 7"), std::string::npos);
}

}  // namespace
}  // namespace lk::app
