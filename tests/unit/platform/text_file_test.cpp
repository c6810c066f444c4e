#include "engine/platform/text_file.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace lk {
namespace {

TEST(TextFileTest, TextDropsOneLeadingMarkAndBytesKeepIt) {
  test::QuietLog quiet;
  test::TempFolder dir;
  const std::string text = "{\"name\":\"\xE9\x97\xA8\"}\n";
  const std::string bom(kUtf8Bom);
  struct Case {
    std::string content;
    std::string asText;
  } cases[] = {
      {text, text},
      {bom + text, text},
      {bom + bom + text, bom + text},  // only one leading mark is ours
      {"x" + bom, "x" + bom},          // a mark later on is content
      {bom, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    test::WriteRaw(dir / "f.txt", c.content);
    EXPECT_EQ(ReadTextFile(dir / "f.txt"), c.asText);
    EXPECT_EQ(ReadFileBytes(dir / "f.txt"), c.content);
  }
  EXPECT_EQ(ReadTextFile(dir / "missing.txt"), std::nullopt);
  EXPECT_EQ(ReadTextFile(dir.Path()), std::nullopt);  // a folder is not a file
  EXPECT_EQ(ReadFileBytes(dir.Path()), std::nullopt);
}

}  // namespace
}  // namespace lk
