// The player's options: defaults without a setting, words in and out, a refused word changes nothing,
// stepping wraps, a damaged value reads as the default, a set value is saved for the next run, and the
// motion option reaches the tween engine.
#include "game/base/player_options.h"

#include <gtest/gtest.h>

#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "support/temp_folder.h"
#include "tween/tween_manager.h"

namespace lk::game {
namespace {

// Gives each test a data folder of its own, so settings saved by one test can't reach the next.
class PlayerOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetStderrEnabled(false);
    SetDataFolder(folder.Path());
    // The store is reopened after the folder is set, so that it works on the temporary folder and
    // not on the one used before.
    SettingsStore::ReopenGlobal();
  }
  void TearDown() override {
    SetDataFolder("");
    // Runs before the folder member is destroyed, so the global store no longer uses the temporary
    // folder when that goes away.
    SettingsStore::ReopenGlobal();
    log::SetStderrEnabled(true);
  }
  test::TempFolder folder{"lk-options"};
};

TEST_F(PlayerOptionsTest, DefaultsPlayTheGameAsWithoutOptions) {
  EXPECT_FALSE(PlayerOptions::TapToUse());
  EXPECT_EQ(PlayerOptions::TextScale(), 1.0f);
  EXPECT_EQ(PlayerOptions::ClockRate(), 1.0f);
  EXPECT_FALSE(PlayerOptions::ReducedMotion());
  // The first word an option lists is its default, so the order of ValueWords matters.
  for (const std::string& name : PlayerOptions::Names())
    EXPECT_EQ(PlayerOptions::Current(name), PlayerOptions::ValueWords(name).front()) << name;
}

TEST_F(PlayerOptionsTest, WordsSetSaveAndStep) {
  std::string error;
  struct Case {
    const char* option;
    const char* word;
    int stored;
  };
  // The stored number isn't one scheme for every option: TextSize keeps the percentage itself
  // (150, read as scale 1.5), while RelaxedClocks keeps 1 for "half", which reads as rate 0.5.
  for (const Case& c : {Case{"TapToUse", "on", 1}, Case{"TextSize", "150", 150},
                        Case{"RelaxedClocks", "half", 1}, Case{"ReducedMotion", "on", 1}}) {
    ASSERT_TRUE(PlayerOptions::Set(c.option, c.word, &error)) << error;
    EXPECT_EQ(SettingsStore::Global().GetInt(c.option, -1), c.stored) << c.option;
  }
  EXPECT_TRUE(PlayerOptions::TapToUse());
  EXPECT_EQ(PlayerOptions::TextScale(), 1.5f);
  EXPECT_EQ(PlayerOptions::ClockRate(), 0.5f);

  // The refusal lists the accepted words in the error, and TextSize still reads "150" afterwards.
  EXPECT_FALSE(PlayerOptions::Set("TextSize", "200", &error));
  EXPECT_NE(error.find("100, 125, 150"), std::string::npos) << error;
  EXPECT_FALSE(PlayerOptions::Set("Brightness", "on", &error));
  EXPECT_EQ(PlayerOptions::Current("TextSize"), "150");

  // Next stores the following word and returns it: from "half" to "off", where the clock rate is
  // 0, then round to "normal".
  EXPECT_EQ(PlayerOptions::Next("RelaxedClocks"), "off");
  EXPECT_EQ(PlayerOptions::ClockRate(), 0.0f);
  EXPECT_EQ(PlayerOptions::Next("RelaxedClocks"), "normal");

  // The next run reads them from the file.
  SettingsStore::ReopenGlobal();
  EXPECT_EQ(PlayerOptions::Current("TextSize"), "150");
  EXPECT_TRUE(PlayerOptions::ReducedMotion());
}

TEST_F(PlayerOptionsTest, AnUnknownStoredValueReadsAsTheDefault) {
  // Written straight to the store, because Set would refuse a word for 333.
  SettingsStore::Global().SetInt(PlayerOptions::kTextSize, 333);
  EXPECT_EQ(PlayerOptions::TextScale(), 1.0f);
  EXPECT_EQ(PlayerOptions::Current("TextSize"), "100");
}

TEST_F(PlayerOptionsTest, ReducedMotionReachesTheTweenEngine) {
  TweenManager tweens;
  // Set is given no tween manager, so this one has to be the current one before the option
  // changes.
  tweens.MakeCurrent();
  std::string error;
  ASSERT_TRUE(PlayerOptions::Set("ReducedMotion", "on", &error));
  EXPECT_TRUE(tweens.reducedMotion());
  ASSERT_TRUE(PlayerOptions::Set("ReducedMotion", "off", &error));
  EXPECT_FALSE(tweens.reducedMotion());
}

}  // namespace
}  // namespace lk::game
