/*
 * Checks that a text file is saved whole or not at all, and that loading recovers from what a
 * broken save or a damaged file leaves behind. Tests save through WriteTextFileAtomic, or plant
 * bytes directly with WriteRaw where the saving code must be bypassed, then compare the raw bytes,
 * the folder's listing and the log. LoadWithBackup is given StartsWithBrace as its validity check,
 * so a text counts as good when it begins with an opening brace. The test of failing steps sets a
 * fault with SetWriteFault and must clear it before the next ordinary save.
 */
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/log.h"
#include "support/temp_folder.h"

namespace lk {
namespace {

using test::ReadRaw;
using test::TempFolder;
using test::WriteRaw;

// A new fixture is built for each test, so the exact folder listings below start from nothing.
// Members are destroyed in reverse order, so quiet_ outlives dir_.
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
    // ReadRaw sees the bytes on disk, so the mark shows up here, while ReadTextFile below must
    // give the same text in both rounds.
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
  // The third save tells a backup renewed by each save from one made just once: it must now hold
  // "two", not "one".
  ASSERT_TRUE(WriteTextFileAtomic(path, "three"));
  EXPECT_EQ(ReadRaw(path), "three");
  EXPECT_EQ(ReadRaw(BackupPath(path)), "two");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"save.json", "save.json.bak"}));

  // With keepBackup off, the existing backup is neither renewed nor deleted. It stays at "two"
  // while the file moves on to "four", and "three" is kept nowhere.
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
  // The exact listing also shows that the folder taken.json was not moved away to a .bak name by
  // the failed save.
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"a", "blocker", "taken.json"}));
}

TEST_F(AtomicFileTest, ReadRefusesMissingFilesAndFolders) {
  EXPECT_EQ(ReadTextFile(dir_ / "missing"), std::nullopt);
  // On POSIX a folder can be opened for reading and only the read itself fails, so this is a
  // different path from a missing file.
  EXPECT_EQ(ReadTextFile(dir_.Path()), std::nullopt);
}

// The empty check must come first, because front() on an empty string is undefined. Texts such as
// "{1}" pass although they are not valid JSON; the tests only need to tell good from bad.
bool StartsWithBrace(const std::string& text) {
  return !text.empty() && text.front() == '{';
}

TEST_F(AtomicFileTest, LoadWithBackupPrefersTheFileThenTheBackupAndSetsDamageAside) {
  const std::string path = dir_ / "levels.json";
  EXPECT_EQ(LoadWithBackup(path, StartsWithBrace), std::nullopt);
  EXPECT_TRUE(log::Records().empty()) << "a first start is not an error";

  ASSERT_TRUE(WriteTextFileAtomic(path, "{1}"));
  // This save moves "{1}" to the backup. The mark has to be stripped before the validity check
  // runs, or StartsWithBrace would see the mark's first byte and reject a good file.
  ASSERT_TRUE(WriteTextFileAtomic(path, "{2}", WriteOptions{.byteOrderMark = true}));
  auto loaded = LoadWithBackup(path, StartsWithBrace);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->text, "{2}");
  EXPECT_FALSE(loaded->fromBackup);

  // WriteRaw makes no backup, so the backup still holds "{1}" from the second save.
  WriteRaw(path, "garbage");
  loaded = LoadWithBackup(path, StartsWithBrace);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->text, "{1}");
  EXPECT_TRUE(loaded->fromBackup);
  EXPECT_TRUE(log::Contains("damaged file " + path));
  // Two names means the damaged file was renamed, not copied, and that loading from the backup did
  // not write a new levels.json.
  std::vector<std::string> names = dir_.Names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "levels.json.bak");
  // rfind with position 0 can match only at the start, which makes it a prefix test.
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
  // The backup was already set aside, so only the main file is damaged this time: two old copies
  // plus one new make three. A reused name would leave two.
  EXPECT_EQ(LoadWithBackup(path, StartsWithBrace), std::nullopt);
  EXPECT_EQ(dir_.Names().size(), 3u);
}

TEST_F(AtomicFileTest, LoadingRemovesLeftoverTemporariesAndKeepsTheNewestDamagedCopies) {
  const std::string path = dir_ / "settings.json";
  // Both names have the shape of a temporary, but only the first belongs to settings.json. Loading
  // one file must not remove a save that another file may have in progress.
  WriteRaw(dir_ / ".settings.json.tmp-a1B2c3", "half a save");
  WriteRaw(dir_ / ".other.json.tmp-a1B2c3", "another file's save");
  // Of these five copies the three newest stay: 20260102-000000 and numbers 10 and 2 of the same
  // second, the unnumbered one being the earliest of that second. 20251231-235959 is written last
  // yet must go, so age comes from the name and not from the file's own time.
  const char* stamps[] = {"20260101-000000", "20260101-000000-2", "20260101-000000-10", "20260102-000000",
                          "20251231-235959"};
  for (const char* stamp : stamps) WriteRaw(path + ".damaged-" + stamp, stamp);
  WriteRaw(path, "{}");
  ASSERT_TRUE(LoadWithBackup(path, StartsWithBrace));
  EXPECT_EQ(dir_.Names(),
            (std::vector<std::string>{
                ".other.json.tmp-a1B2c3", "settings.json", "settings.json.damaged-20260101-000000-10",
                "settings.json.damaged-20260101-000000-2", "settings.json.damaged-20260102-000000"}));
}

TEST_F(AtomicFileTest, AFileFarLargerThanAnySaveIsRefusedAndTheBackupUsed) {
  const std::string path = dir_ / "Level.json";
  WriteRaw(BackupPath(path), "{saved}");
  // Two braces around the limit's worth of spaces give kMaxSavedFileBytes + 2 bytes. The text
  // starts with a brace, so the validity check would accept it and only the size can cause the
  // refusal.
  WriteRaw(path, "{" + std::string(kMaxSavedFileBytes, ' ') + "}");
  auto loaded = LoadWithBackup(path, StartsWithBrace);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->text, "{saved}");
  EXPECT_TRUE(log::Contains("larger than any saved file"));
}

// Every step of a save fails in turn (as on a full disk or a read-only folder), then the process dies
// at every step: the file loads afterwards as the old text or the new, never as less.
TEST_F(AtomicFileTest, AFailureOrAKillAtAnyStepOfASaveLeavesTheOldOrTheNewText) {
  const std::string path = dir_ / "Level.json";
  int tried = 0;
  for (int err : {ENOSPC, EROFS, EIO}) {
    for (int k = 0; k < kWriteStepCount; ++k) {
      // Runs with no fault set, so each round begins with a good "{old}" in the main file.
      ASSERT_TRUE(WriteTextFileAtomic(path, "{old}"));
      // The hook is asked at each step: a nonzero result is the error that step reports, and 0
      // lets it go ahead. With k = 0 and ENOSPC, only the step numbered 0 fails.
      SetWriteFault([k, err](WriteStep step) { return static_cast<int>(step) == k ? err : 0; });
      bool saved = WriteTextFileAtomic(path, "{new}");
      // Must be cleared before the next round, whose save of "{old}" would otherwise hit the same
      // fault.
      SetWriteFault(nullptr);
      ++tried;
      auto loaded = LoadWithBackup(path, StartsWithBrace);
      ASSERT_TRUE(loaded) << "step " << k;
      // A failure reported as a failure must leave the old text; one reported as success, the new.
      EXPECT_EQ(loaded->text, saved ? "{new}" : "{old}") << "step " << k << " errno " << err;
      // Losing the backup or the folder sync does not undo a save, so those two steps still report
      // success; a fault at any other step must make the save return false.
      EXPECT_EQ(saved,
                k == static_cast<int>(WriteStep::Backup) || k == static_cast<int>(WriteStep::SyncFolder))
          << "step " << k;
      // Loading also removes leftovers, so this looks at the folder after the save and the load
      // together.
      for (const std::string& name : dir_.Names()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
  }
  for (int k = 0; k < kWriteStepCount; ++k) {
    ASSERT_TRUE(WriteTextFileAtomic(path, "{old}"));
    // The child sets the fault in its own copy of memory, so the parent has none to clear.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SetWriteFault([k](WriteStep step) {
        // _exit ends the process without running destructors, so nothing tidies up after the
        // interrupted save, and the child's copy of the fixture does not delete the folder the
        // parent is about to read.
        if (static_cast<int>(step) == k) ::_exit(0);
        return 0;
      });
      WriteTextFileAtomic(path, "{new}");
      ::_exit(0);
    }
    int status = 0;
    // The parent has to wait, or it could load the file while the child is still writing.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ++tried;
    auto loaded = LoadWithBackup(path, StartsWithBrace);
    ASSERT_TRUE(loaded) << "killed at step " << k;
    EXPECT_TRUE(loaded->text == "{old}" || loaded->text == "{new}") << loaded->text;
    // By this step the new file is already in place. Only the process dies, not the kernel, so the
    // new text must be visible even without the sync.
    if (k == static_cast<int>(WriteStep::SyncFolder)) {
      EXPECT_EQ(loaded->text, "{new}");
    }
  }
  // Three error codes and one kill make four tries for each step.
  EXPECT_EQ(tried, 4 * kWriteStepCount);
}

TEST_F(AtomicFileTest, FileExistsOnlyForAbsolutePathsOfRegularFiles) {
  WriteRaw(dir_ / "f", "x");
  struct Case {
    std::string path;
    bool exists;
  };
  // The last case names the existing file f relative to the working folder, so it is refused for
  // being relative, not for being missing.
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
