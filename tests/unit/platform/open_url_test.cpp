/*
 * Checks which links are accepted and where an accepted one goes: to a hook, to the record alone
 * in headless mode, or to a real xdg-open process. The hook, the headless flag and the last URL
 * are shared state, so the fixture clears them. The spawning test puts a script of its own first
 * on PATH and reads back what it was given.
 */
#include "engine/platform/open_url.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/temp_folder.h"

namespace lk {
namespace {

using test::ScopedEnv;

class OpenUrlTest : public ::testing::Test {
 protected:
  OpenUrlTest() { ClearLastOpenedUrl(); }
  // A hook can hold a reference to a local of the test body, as the one filling seen does, so it
  // must not outlive the test.
  ~OpenUrlTest() override {
    SetOpenUrlHook({});
    SetOpenUrlHeadless(false);
    ClearLastOpenedUrl();
  }
  test::QuietLog quiet_;
};

TEST_F(OpenUrlTest, OnlyWellFormedWebAndStoreLinksAreAllowed) {
  const char* allowed[] = {
      "https://example.com/app?id=1&ref=$(id)",
      "http://example.com",
      "HTTPS://Example.com/",
      "market://details?id=com.example.game",
  };
  const char* refused[] = {
      "",
      "example.com",
      "javascript:alert(1)",
      "file:///etc/passwd",
      "ftp://example.com",
      "https://",
      "https:///etc/passwd",
      "http:example.com",
      "market:details?id=x",
      " https://example.com",
      "https://example.com/a b",
      "https://example.com/\n--help",
      "-https://example.com",
  };
  for (const char* url : allowed) EXPECT_TRUE(IsAllowedUrl(url)) << url;
  for (const char* url : refused) EXPECT_FALSE(IsAllowedUrl(url)) << url;
  // 5008 characters and otherwise well formed, so only the length can refuse it.
  EXPECT_FALSE(IsAllowedUrl("https://" + std::string(5000, 'a')));
}

TEST_F(OpenUrlTest, HookOrHeadlessRecordsAcceptedUrlsAndRejectsTheRest) {
  std::vector<std::string> seen;
  SetOpenUrlHook([&](const std::string& url) { seen.push_back(url); });
  EXPECT_EQ(OpenUrl("market://details?id=com.example"), OpenUrlResult::Recorded);
  EXPECT_EQ(OpenUrl("file:///etc/passwd"), OpenUrlResult::Rejected);
  // The rejected URL reaches neither the hook nor the last-URL record.
  EXPECT_EQ(seen, (std::vector<std::string>{"market://details?id=com.example"}));
  EXPECT_EQ(LastOpenedUrl(), "market://details?id=com.example");
  EXPECT_TRUE(log::Contains("refused to open URL 'file:///etc/passwd'"));

  SetOpenUrlHook({});
  SetOpenUrlHeadless(true);
  EXPECT_EQ(OpenUrl("https://example.com/b"), OpenUrlResult::Recorded);
  EXPECT_EQ(LastOpenedUrl(), "https://example.com/b");
}

// With a display, the URL goes to xdg-open as one argument, never through a shell.
TEST_F(OpenUrlTest, SpawnsXdgOpenWithTheUrlAsItsOnlyArgument) {
  test::TempFolder bin;
  const std::string out = bin / "got";
  // The script writes its argument count and first argument to a .part file and then renames it,
  // because the loop below waits only for the name to appear and could otherwise read half the
  // text.
  test::WriteRaw(bin / "xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out + ".part' && mv '" +
                                       out + ".part' '" + out + "'\n");
  ASSERT_EQ(::chmod((bin / "xdg-open").c_str(), 0755), 0);
  // The rest of PATH is kept because the script needs mv.
  const std::string path = bin.Path() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
  ScopedEnv pathEnv("PATH", path.c_str());
  ScopedEnv display("DISPLAY", ":99");

  // If a shell read this URL, touch would create the file pwned; ${IFS} supplies the space that a
  // URL may not contain.
  const std::string url = "https://example.com/?a=1;touch${IFS}" + bin.Path() + "/pwned&b=`id`";
  ASSERT_EQ(OpenUrl(url), OpenUrlResult::Opened);
  // The script runs as a separate process, so its output may come after OpenUrl returns. This
  // waits at most 200 times 10 ms, about two seconds.
  for (int i = 0; i < 200 && ::access(out.c_str(), F_OK) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(test::ReadRaw(out), "1|" + url);
  EXPECT_NE(::access((bin / "pwned").c_str(), F_OK), 0);
  EXPECT_EQ(LastOpenedUrl(), url);
}

}  // namespace
}  // namespace lk
