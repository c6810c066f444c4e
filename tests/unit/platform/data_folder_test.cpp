/*
 * Checks where the data folder lies and which names may be joined to it. A folder given to
 * SetDataFolder wins, and an empty string goes back to the default taken from XDG_DATA_HOME or
 * HOME. Both the choice and the environment are shared by the whole process, so the fixture and
 * ScopedEnv put them back.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace lk {
namespace {

using test::ScopedEnv;
using test::TempFolder;

class DataFolderTest : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so the setting stops pointing into dir_ while
  // that folder still exists.
  ~DataFolderTest() override { SetDataFolder(""); }
  test::QuietLog quiet_;
  TempFolder dir_;
};

TEST_F(DataFolderTest, NamesJoinUnderTheFolderAndNamesThatClimbOutAreRefused) {
  SetDataFolder(dir_.Path());
  struct Case {
    std::string name;
    std::optional<std::string> joined;  // relative to the folder; none = refused
  };
  // Backslashes count as separators here, while dots inside a longer name, as in a..b.json, do not
  // climb. The explicit length 3 keeps the zero byte and the "b"; without it the string would end
  // at "a".
  const Case cases[] = {
      {"/Level.json", "Level.json"},
      {"Level.json", "Level.json"},
      {"//saves/./a.json", "saves/a.json"},
      {"a..b.json", "a..b.json"},
      {"..", std::nullopt},
      {"/../Level.json", std::nullopt},
      {"saves/../../x", std::nullopt},
      {"saves\\..\\..\\x", std::nullopt},
      {"", std::nullopt},
      {"/", std::nullopt},
      {std::string("a\0b", 3), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string> got = PathInData(c.name);
    if (c.joined) {
      EXPECT_EQ(got, dir_ / *c.joined);
    } else {
      EXPECT_EQ(got, std::nullopt);
    }
  }
  EXPECT_TRUE(log::Contains("refused data path"));
}

TEST_F(DataFolderTest, DefaultFollowsXdgThenHome) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", dir_.Path().c_str());
    EXPECT_EQ(DefaultDataFolder(), dir_ / "latchkey");
  }
  ScopedEnv home("HOME", dir_.Path().c_str());
  // The cast gives the list one element type, since nullptr and string literals have none in
  // common. Unset, empty and relative values must all fall back to HOME.
  for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/data"}) {
    SCOPED_TRACE(xdgValue ? xdgValue : "(unset)");
    ScopedEnv xdg("XDG_DATA_HOME", xdgValue);
    EXPECT_EQ(DefaultDataFolder(), dir_ / ".local/share/latchkey");
  }
}

TEST_F(DataFolderTest, ChosenFolderIsAbsoluteAndCreatedOnFirstUse) {
  const std::string chosen = dir_ / "nested/data/";
  SetDataFolder(chosen);
  // Choosing a folder does not touch the disk; the DataFolder call below creates it, and drops the
  // trailing slash.
  EXPECT_FALSE(std::filesystem::exists(chosen));
  EXPECT_EQ(DataFolder(), dir_ / "nested/data");
  EXPECT_TRUE(std::filesystem::is_directory(chosen));

  std::filesystem::path old = std::filesystem::current_path();
  // A relative folder is resolved when it is set. The working folder is changed back before
  // DataFolder is asked, and the answer must still lie under dir_.
  std::filesystem::current_path(dir_.Path());
  SetDataFolder("rel");
  std::filesystem::current_path(old);
  EXPECT_EQ(DataFolder(), dir_ / "rel");
  EXPECT_EQ(PathInData("/x.json"), dir_ / "rel/x.json");

  ScopedEnv xdg("XDG_DATA_HOME", dir_.Path().c_str());
  SetDataFolder("");
  EXPECT_EQ(DataFolder(), dir_ / "latchkey");
}

}  // namespace
}  // namespace lk
