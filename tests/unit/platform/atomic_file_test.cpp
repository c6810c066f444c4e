#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "support/temp_folder.h"

namespace lk {
namespace {

using test::ReadRaw;
using test::TempFolder;
using test::WriteRaw;

class AtomicFileTest : public ::testing::Test {
 protected:
  test::QuietLog quiet_;
  TempFolder dir_;
};

TEST_F(AtomicFileTest, ByteOrderMarkIsWrittenOnRequestAndAlwaysStrippedOnRead) {
  const std::string text = "{\"name\":\"\xE9\x97\xA8\"}";  // a CJK character, to see bytes pass through
  for (bool bom : {false, true}) {
    SCOPED_TRACE(bom ? "with mark" : "without mark");
    const std::string path = dir_ / "a.json";
    ASSERT_TRUE(WriteTextFileAtomic(path, text, WriteOptions{.byteOrderMark = bom}));
    EXPECT_EQ(ReadRaw(path), bom ? std::string(kUtf8Bom) + text : text);
    EXPECT_EQ(ReadTextFile(path), text);
  }
  // Only one leading mark is ours; a second belongs to the content.
  WriteRaw(dir_ / "b.txt", std::string(kUtf8Bom) + std::string(kUtf8Bom) + "x");
  EXPECT_EQ(ReadTextFile(dir_ / "b.txt"), std::string(kUtf8Bom) + "x");
}

TEST_F(AtomicFileTest, ReplacingKeepsThePreviousFileAsBackupAndLeavesNoTemporaries) {
  const std::string path = dir_ / "save.json";
  ASSERT_TRUE(WriteTextFileAtomic(path, "one"));
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"save.json"}));
  ASSERT_TRUE(WriteTextFileAtomic(path, "two"));
  ASSERT_TRUE(WriteTextFileAtomic(path, "three"));
  EXPECT_EQ(ReadRaw(path), "three");
  EXPECT_EQ(ReadRaw(BackupPath(path)), "two");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"save.json", "save.json.bak"}));

  WriteOptions noBackup;
  noBackup.keepBackup = false;
  ASSERT_TRUE(WriteTextFileAtomic(path, "four", noBackup));
  EXPECT_EQ(ReadRaw(BackupPath(path)), "two");
}

TEST_F(AtomicFileTest, WriteCreatesMissingFoldersAndFailsCleanlyWhereItCannot) {
  EXPECT_TRUE(WriteTextFileAtomic(dir_ / "a/b/c.json", "x"));
  EXPECT_EQ(ReadTextFile(dir_ / "a/b/c.json"), "x");

  // A regular file where a folder should be: no folder can be made (even as root).
  WriteRaw(dir_ / "blocker", "");
  EXPECT_FALSE(WriteTextFileAtomic(dir_ / "blocker/c.json", "x"));
  EXPECT_TRUE(log::Contains("cannot create folder"));
  // A folder where the file should be: the rename fails and the temporary is removed.
  std::filesystem::create_directory(dir_ / "taken.json");
  EXPECT_FALSE(WriteTextFileAtomic(dir_ / "taken.json", "x"));
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"a", "blocker", "taken.json"}));
}

TEST_F(AtomicFileTest, ReadRefusesMissingFilesAndFolders) {
  EXPECT_EQ(ReadTextFile(dir_ / "missing"), std::nullopt);
  EXPECT_EQ(ReadTextFile(dir_.Path()), std::nullopt);
}

bool StartsWithBrace(const std::string& text) {
  return !text.empty() && text.front() == '{';
}

TEST_F(AtomicFileTest, LoadWithBackupPrefersTheFileThenTheBackupAndSetsDamageAside) {
  const std::string path = dir_ / "levels.json";
  EXPECT_EQ(LoadWithBackup(path, StartsWithBrace), std::nullopt);
  EXPECT_TRUE(log::Records().empty()) << "a first start is not an error";

  ASSERT_TRUE(WriteTextFileAtomic(path, "{1}"));
  ASSERT_TRUE(WriteTextFileAtomic(path, "{2}", WriteOptions{.byteOrderMark = true}));
  auto loaded = LoadWithBackup(path, StartsWithBrace);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->text, "{2}");
  EXPECT_FALSE(loaded->fromBackup);

  WriteRaw(path, "garbage");
  loaded = LoadWithBackup(path, StartsWithBrace);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->text, "{1}");
  EXPECT_TRUE(loaded->fromBackup);
  EXPECT_TRUE(log::Contains("damaged file " + path));
  std::vector<std::string> names = dir_.Names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "levels.json.bak");
  EXPECT_EQ(names[1].rfind("levels.json.damaged-", 0), 0u) << names[1];
  EXPECT_EQ(ReadRaw(dir_ / names[1]), "garbage");
}

TEST_F(AtomicFileTest, LoadWithBackupGivesNoneWhenBothAreDamagedAndKeepsBoth) {
  const std::string path = dir_ / "hints.json";
  WriteRaw(path, "bad main");
  WriteRaw(BackupPath(path), "bad backup");
  EXPECT_EQ(LoadWithBackup(path, StartsWithBrace), std::nullopt);
  EXPECT_EQ(log::Count("damaged file"), 2);
  std::vector<std::string> names = dir_.Names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(ReadRaw(dir_ / names[0]), "bad backup");  // hints.json.bak.damaged-...
  EXPECT_EQ(ReadRaw(dir_ / names[1]), "bad main");    // hints.json.damaged-...

  // Setting aside twice in the same second must not overwrite the first copy.
  WriteRaw(path, "bad again");
  EXPECT_EQ(LoadWithBackup(path, StartsWithBrace), std::nullopt);
  EXPECT_EQ(dir_.Names().size(), 3u);
}

TEST_F(AtomicFileTest, FileExistsOnlyForAbsolutePathsOfRegularFiles) {
  WriteRaw(dir_ / "f", "x");
  struct Case {
    std::string path;
    bool exists;
  };
  const Case cases[] = {
      {dir_ / "f", true},
      {dir_ / "missing", false},
      {dir_.Path(), false},
      {"", false},
      {std::filesystem::relative(dir_ / "f").string(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(c.path), c.exists) << c.path;
}

}  // namespace
}  // namespace lk
