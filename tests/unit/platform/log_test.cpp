/*
 * Checks that control characters in a logged message are escaped before they reach stderr, so text
 * from data cannot drive the terminal.
 */
#include "engine/platform/log.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(LogTest, ControlCharactersFromDataReachTheTerminalEscaped) {
  // Tab passes unchanged, a newline becomes \n, and other control bytes become \x with two hex
  // digits. Bytes above 0x7f are left alone, so UTF-8 text stays readable.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Level1", "Level1"},
      {"a\x1b[2Jb", "a\\x1b[2Jb"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"two\nlines\r", "two\\nlines\\x0d"},
      {"del\x7f tab\t", "del\\x7f tab\t"},
      {"钥匙 ключ", "钥匙 ключ"},
  };
  for (const Case& c : cases) EXPECT_EQ(log::Escaped(c.in), c.out) << c.out;

  testing::internal::CaptureStderr();
  log::Error("no template \"\x1b]0;owned\x07\"", log::Channel::Res);
  std::string shown = testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown, "[res] error: no template \"\\x1b]0;owned\\x07\"\n");
  EXPECT_TRUE(log::Contains("\x1b]0;owned"));  // the sink keeps the message as it was
}

}  // namespace
}  // namespace lk
