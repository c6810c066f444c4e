/*
 * Checks that text look-ups load the table on first use, pick the column of the device language
 * and keep answering when the table is broken. Each fixture test writes its own table file, resets
 * the shared LTLocalization instance and then asks for a key, which triggers the load. The
 * instance, the language override and the resource cache are global, so they must be cleared
 * between tables.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/res/resources.h"
#include "game/localization/lt_localization.h"
#include "support/resource_roots.h"
#include "support/temp_folder.h"

namespace lk::game {
namespace {
namespace fs = std::filesystem;

// A resource root holding only a text table of our own making.
class TableFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "LTLocalization");
    // Replaces the resource roots with the temporary folder alone, so a look-up finds the table
    // written by the test or none.
    roots.emplace(std::vector<std::string>{dir.string()});
    LTLocalization::ResetInstance();
    log::ClearRecords();
  }
  void TearDown() override {
    LTLocalization::ResetInstance();
    SetLanguageOverride("");
    roots.reset();
  }
  void WriteTable(const std::string& text) {
    // Binary mode keeps the line ends exactly as given. The stream closes with this statement,
    // before the table can be loaded.
    std::ofstream(dir / "LTLocalization" / "Localizedtest.txt", std::ios::binary) << text;
    // Without this a table loaded earlier could be served from the cache in place of the new file.
    Resources::Global().ClearCache();
  }
  // Must stay above dir, which is initialized from its path.
  lk::test::TempFolder folder{"lk-loc"};
  fs::path dir{folder.Path()};
  std::optional<lk::test::ScopedResourceRoots> roots;
};

// Both Chinese variants share one column, and a language without a column of its own, such as
// French or German, falls back to EN.
TEST(LTLocalizationLanguages, ColumnCodes) {
  EXPECT_EQ(LTLocalization::GetLanguageAB(Language::ChineseSimplified), "CN");
  EXPECT_EQ(LTLocalization::GetLanguageAB(Language::ChineseTraditional), "CN");
  EXPECT_EQ(LTLocalization::GetLanguageAB(Language::Japanese), "JP");
  EXPECT_EQ(LTLocalization::GetLanguageAB(Language::Korean), "KR");
  EXPECT_EQ(LTLocalization::GetLanguageAB(Language::English), "EN");
  EXPECT_EQ(LTLocalization::GetLanguageAB(LanguageFromName("fr_FR.UTF-8")), "EN");
  EXPECT_EQ(LTLocalization::GetLanguageAB(LanguageFromName("de")), "EN");
}

TEST_F(TableFixture, DeviceLanguagePicksTheColumnOnFirstLookUp) {
  WriteTable(
      "KEY,CN,EN,JP,KR\nt1,灯,Lamp,ランプ,램프\n101,\"开关, 按下\",\"Switch, press\",スイッチ,스위치\n");
  const struct {
    const char* lang;
    const char* text;
  } cases[] = {{"zh_TW", "灯"}, {"zh_CN", "灯"}, {"ja", "ランプ"}, {"ko", "램프"}, {"fr", "Lamp"}};
  for (const auto& c : cases) {
    // Each case needs a fresh instance, since the column is fixed at the first look-up. The last
    // case, "fr", leaves EN selected for the checks after the loop.
    LTLocalization::ResetInstance();
    SetLanguageOverride(c.lang);
    EXPECT_EQ(LTLocalization::GetText("t1"), c.text) << c.lang;
  }
  EXPECT_EQ(LTLocalization::GetText("101"), "Switch, press");
  EXPECT_EQ(LTLocalization::GetText("7"), "[NoDefine]7");
  // The device language is read once: a later change waits for a restart.
  SetLanguageOverride("ja");
  EXPECT_EQ(LTLocalization::GetText("t1"), "Lamp");
  // A choice made by hand takes effect at once, unlike a change of the device language.
  LTLocalization::ManualSetLanguage(Language::Korean);
  EXPECT_EQ(LTLocalization::GetText("t1"), "램프");
}

TEST_F(TableFixture, OnlyAKeyColumnAnswersEveryKeyAsUndefined) {
  // The header has no language column at all, so even the listed key t1 gets the undefined form.
  WriteTable("KEY\nt1\n");
  SetLanguageOverride("en");
  EXPECT_EQ(LTLocalization::GetText("t1"), "[NoDefine]t1");
}

TEST_F(TableFixture, BrokenTablesAreLoggedAndLeaveWhatWasSelected) {
  SetLanguageOverride("en");
  // A duplicate key stops the load before any column is chosen.
  WriteTable("KEY,EN\na,1\na,2\n");
  EXPECT_EQ(LTLocalization::GetText("a"), "[NoDefine]a");
  EXPECT_TRUE(log::Contains("文本表的键重复: a"));
  // A short row stops the load in the JP column, after EN was chosen.
  LTLocalization::ResetInstance();
  WriteTable("KEY,EN,JP\na,1,x\nb,2\n");
  // Columns load one after another: EN is complete for both rows before JP meets row b, which has
  // no third cell. The selected EN texts therefore still answer.
  EXPECT_EQ(LTLocalization::GetText("a"), "1");
  // An empty table and a missing one.
  LTLocalization::ResetInstance();
  WriteTable("");
  EXPECT_EQ(LTLocalization::GetText("a"), "[NoDefine]a");
  EXPECT_TRUE(log::Contains("table内容为空"));
  LTLocalization::ResetInstance();
  fs::remove(dir / "LTLocalization" / "Localizedtest.txt");
  // With the file gone, a cached copy would hide the missing-table case.
  Resources::Global().ClearCache();
  EXPECT_EQ(LTLocalization::GetText("a"), "[NoDefine]a");
  EXPECT_TRUE(log::Contains("无法加载资源，路径为: LTLocalization/Localizedtest"));
}

TEST(LTLocalizationPaths, AuthoringPathsPointAtTheBundledTable) {
  // The argument does not pick the file: "ignored" still leads to an existing table. The read path
  // comes without its extension, the save path with it.
  EXPECT_TRUE(std::filesystem::exists(LTLocalization::GetWinReadPath("ignored") + ".txt"));
  EXPECT_EQ(LTLocalization::GetWinSavePath("Localizedtest"), LTLocalization::GetWinReadPath("") + ".txt");
}

TEST(LTLocalizationData, TextForm) {
  LTLocalizationData d{"EN", {{"a", "1"}, {"b", "2"}}};
  // Lines are joined by line breaks, with none after the last entry.
  EXPECT_EQ(d.ToString(), "LanguageType:EN\nKey:[a]|Value:[1]\nKey:[b]|Value:[2]");
}

}  // namespace
}  // namespace lk::game
