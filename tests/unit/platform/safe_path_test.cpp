/*
 * Checks the cleaning of relative paths and of single names that come from data. A refusal must
 * give a reason and a success must leave it empty.
 */
#include "engine/platform/safe_path.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(SafePathTest, PathsFromDataAreCleanedOrRefusedWithAReason) {
  const RelativePathRules lenient{.leadingSlashIsRelative = true, .backslashSeparates = true};
  // The lenient rules change the result only for a leading slash and for backslashes; climbing
  // out, "~", a drive letter and control characters stay refused. "/" and "./." are refused
  // because no part is left after cleaning.
  struct Case {
    std::string path;
    std::optional<std::string> strict;   // default rules (resource paths)
    std::optional<std::string> relaxed;  // names in the data folder
  } cases[] = {
      {"Jsons/Level", "Jsons/Level", "Jsons/Level"},
      {"Jsons//./Level", "Jsons/Level", "Jsons/Level"},
      {"a..b.json", "a..b.json", "a..b.json"},
      {"/Level.json", std::nullopt, "Level.json"},
      {"saves\\a.json", std::nullopt, "saves/a.json"},
      {"../secret", std::nullopt, std::nullopt},
      {"Jsons/../../x", std::nullopt, std::nullopt},
      {"saves\\..\\x", std::nullopt, std::nullopt},
      {"~/x", std::nullopt, std::nullopt},
      {"C:/x", std::nullopt, std::nullopt},
      {std::string("a\0b", 3), std::nullopt, std::nullopt},
      {"a\nb", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"/", std::nullopt, std::nullopt},
      {"./.", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string why;
    EXPECT_EQ(CleanRelativePath(c.path, &why), c.strict);
    EXPECT_EQ(why.empty(), c.strict.has_value()) << why;
    // Cleared so that a reason from the strict call is not taken for one from the lenient call:
    // "/Level.json" fails the first and passes the second.
    why.clear();
    EXPECT_EQ(CleanRelativePath(c.path, &why, lenient), c.relaxed);
    EXPECT_EQ(why.empty(), c.relaxed.has_value()) << why;
  }
}

TEST(SafePathTest, PlainNamesAreOnePartAlreadyClean) {
  std::string why;
  EXPECT_EQ(CleanPlainName("Main", &why), "Main");
  EXPECT_EQ(CleanPlainName("Level..2", &why), "Level..2");
  // A plain name is refused, not repaired: "./Main" does not become "Main".
  for (const char* bad : {"", "..", ".", "a/b", "./Main", "Main/", "a\\b", "/Main", "C:Main"}) {
    why.clear();
    EXPECT_EQ(CleanPlainName(bad, &why), std::nullopt) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
}

}  // namespace
}  // namespace lk
