#include "engine/res/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/platform/log.h"
#include "support/resource_roots.h"
#include "support/temp_folder.h"

namespace lk {
namespace {
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "Jsons");
    std::ofstream(dir / "Jsons" / "Level.json") << "\xEF\xBB\xBF[1,2]";
    fs::create_directories(dir / "Prefabs");
    std::ofstream(dir / "Prefabs" / "T.json") << R"({"name":"T","children":[{"name":"C"}]})";
    std::ofstream(dir / "Prefabs" / "Bad.json") << R"({"name":"T","components":[{"type":"Nope"}]})";
    roots.emplace(std::vector<std::string>{dir.string()});
  }
  lk::test::TempFolder folder{"lk-res"};
  fs::path dir{folder.Path()};
  std::optional<lk::test::ScopedResourceRoots> roots;
};

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
  for (const char* bad : {"../secret", "/etc/passwd", "Jsons/../../x", "a\\b", "", "C:/x"}) {
    EXPECT_FALSE(Resources::SafePath(bad)) << bad;
    EXPECT_FALSE(Resources::Global().LoadText(bad)) << bad;
  }
  EXPECT_EQ(*Resources::SafePath("Jsons//./Level"), "Jsons/Level");
}

TEST_F(ResourcesTest, TextStripsByteOrderMarkAndMissingReadsNone) {
  EXPECT_EQ(*Resources::Global().LoadText("Jsons/Level"), "[1,2]");
  EXPECT_FALSE(Resources::Global().LoadText("Jsons/Missing"));
  EXPECT_EQ(Resources::Global().LoadSprite("Sprites/none#x"), nullptr);
}

TEST_F(ResourcesTest, TemplatesAreCachedAndBadOnesLoadNothing) {
  auto a = Resources::Global().LoadTemplate("Prefabs/T");
  ASSERT_TRUE(a);
  int loads = Resources::Global().FileLoads();
  EXPECT_EQ(Resources::Global().LoadTemplate("Prefabs/T"), a);
  EXPECT_EQ(Resources::Global().FileLoads(), loads);
  log::ClearRecords();
  EXPECT_EQ(Resources::Global().LoadTemplate("Prefabs/Bad"), nullptr);
  EXPECT_TRUE(log::Contains("unknown component type \"Nope\""));
}

}  // namespace
}  // namespace lk
