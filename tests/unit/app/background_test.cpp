// Going to the background pauses the game and saves progress a failed save left behind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>

#include "app/app.h"
#include "app/options.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/toast.h"
#include "game/base/level.h"
#include "game/facade/game_facade.h"
#include "game/facade/level_system.h"

namespace lk::app {
namespace {

// Makes one save fail, sends the app to the background, and then reads the level file from disk to
// see that the progress got there.
TEST(BackgroundTest, GoingToTheBackgroundSavesWhatAFailedSaveLeftAndComingBackResumes) {
  char tmpl[] = "/tmp/lk-background-XXXXXX";
  const std::string data = ::mkdtemp(tmpl);
  log::SetStderrEnabled(false);
  {
    // The inner block destroys the App before the file is read back and the folder removed.
    App app;
    Options o;
    o.dataDir = data;
    ASSERT_TRUE(app.Init(o));
    ASSERT_TRUE(app.OpenDisplay(true));
    ASSERT_TRUE(app.LoadScene(MainScenePath()));
    for (int i = 0; i < 5; ++i) app.Step(App::kHeadlessFrameTime);
    game::GameFacade* facade = game::GameFacade::Instance();
    ASSERT_TRUE(facade && facade->mLevelSystem);
    game::LevelSystem& levels = *facade->mLevelSystem;
    ASSERT_GE(levels.Levels().size(), 2u);

    // Only the rename step fails, as on a read-only file system. The fault is lifted right after
    // the update, so the next save can succeed.
    SetWriteFault([](WriteStep step) { return step == WriteStep::Rename ? EROFS : 0; });
    levels.UpdateLevelInfo2(levels.Levels()[0].get());
    SetWriteFault(nullptr);
    EXPECT_TRUE(levels.HasUnsavedProgress());

    app.SetInBackground(true);
    EXPECT_TRUE(app.inBackground());
    EXPECT_FALSE(levels.HasUnsavedProgress());
    app.SetInBackground(false);
    EXPECT_FALSE(app.inBackground());
    app.Step(App::kHeadlessFrameTime);
  }
  auto text = ReadTextFile(data + "/Level.json");
  ASSERT_TRUE(text);
  auto saved = game::ParseLevelList(*text);
  ASSERT_TRUE(saved && saved->size() >= 2);
  // Updating the first level unlocks the second, which is why at least two levels are needed.
  EXPECT_TRUE((*saved)[1].UnLock);
  ClearToasts();
  // The data folder setting is process-wide, so it is reset before the folder is deleted.
  SetDataFolder("");
  log::SetStderrEnabled(true);
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace lk::app
