/*
 * Checks the toast queue and the JSON config reader through their public calls. Both tests also
 * read the log records to see what was reported. The toast queue outlives a test, so the toast
 * test empties it before it starts and after it ends.
 */
#include <gtest/gtest.h>

#include "engine/platform/config.h"
#include "engine/platform/toast.h"
#include "support/temp_folder.h"

namespace lk {
namespace {

TEST(ToastTest, ToastsQueueInOrderForTheRendererAndStayBounded) {
  test::QuietLog quiet;
  ClearToasts();
  ShowToast("The advertisement failed, please try again later or check the network.");
  ShowToast("second");
  ASSERT_EQ(PendingToasts().size(), 2u);
  EXPECT_TRUE(log::Contains("toast: The advertisement failed"));
  std::optional<Toast> first = PopToast();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, "The advertisement failed, please try again later or check the network.");
  EXPECT_EQ(first->duration, 3.5);
  EXPECT_EQ(PopToast()->text, "second");
  EXPECT_EQ(PopToast(), std::nullopt);

  // Nothing pops in some headless runs: the oldest give way.
  for (int i = 0; i < 100; ++i) ShowToast(std::to_string(i));
  // The queue holds fewer than the 100 shown yet still ends with "99", so what was dropped came
  // from the front.
  std::vector<Toast> pending = PendingToasts();
  ASSERT_FALSE(pending.empty());
  EXPECT_LT(pending.size(), 100u);
  EXPECT_EQ(pending.back().text, "99");
  ClearToasts();
}

TEST(ConfigTest, ReadsStringsAndIntegerIdsAndFallsBackOnBadFiles) {
  test::QuietLog quiet;
  test::TempFolder dir;
  test::WriteRaw(dir / "ids.json",
                 "\xEF\xBB\xBF{\"An_GameId\": \"1234567\", \"Ios_GameId\": 7654321,"
                 " \"nested\": {\"a\": 1}, \"flag\": true}");
  ConfigFile config = ConfigFile::FromPath(dir / "ids.json");
  EXPECT_TRUE(config.Loaded());
  EXPECT_EQ(config.GetString("An_GameId"), "1234567");
  EXPECT_EQ(config.GetString("Ios_GameId"), "7654321");
  EXPECT_FALSE(config.Has("nested"));
  EXPECT_EQ(config.GetString("flag", "def"), "def");
  EXPECT_EQ(config.GetString("missing", "def"), "def");
  // Two of the four entries are neither a string nor an integer, nested and flag, which matches
  // the count; the missing key adds no message.
  EXPECT_EQ(log::Count("is not a string"), 2);

  // A cut-off object, an array and an empty file go into the same config that loaded before, so
  // getting "def" also shows that the old "1234567" is gone.
  for (const char* bad : {"{\"An_GameId\": \"1\"", "[\"An_GameId\"]", ""}) {
    SCOPED_TRACE(bad);
    test::WriteRaw(dir / "bad.json", bad);
    log::ClearRecords();
    EXPECT_FALSE(config.Load(dir / "bad.json"));
    EXPECT_EQ(config.GetString("An_GameId", "def"), "def");
    EXPECT_TRUE(log::Contains("is not a JSON object"));
  }
  EXPECT_FALSE(config.Load(dir / "missing.json"));
  EXPECT_FALSE(config.Loaded());
}

}  // namespace
}  // namespace lk
