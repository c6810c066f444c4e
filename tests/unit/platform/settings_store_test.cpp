/*
 * Checks a store of typed settings kept in one JSON file, with a backup for when that file is
 * damaged. Setters save at once, so a test can build a second store on the same path, as a restart
 * would, and read what reached the disk. Damage is planted with WriteRaw behind the store's back.
 * The global store is shared and follows the data folder, so its test must reopen it and reset the
 * folder at the end.
 */
#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "support/temp_folder.h"

namespace lk {
namespace {

using test::ReadRaw;
using test::TempFolder;
using test::WriteRaw;

class SettingsStoreTest : public ::testing::Test {
 protected:
  std::string File() const { return dir_ / "settings.json"; }
  test::QuietLog quiet_;
  TempFolder dir_;
};

TEST_F(SettingsStoreTest, ValuesAndTheirTypesSurviveARestart) {
  {
    SettingsStore store(File());
    EXPECT_EQ(store.Size(), 0u);
    store.SetFloat("_Volume", 0.4f);
    store.SetFloat("_BGVolume", 0.2f);
    store.SetInt("_IsBgMusicOn", 1);
    // The smallest int is an edge case: its magnitude does not fit in an int, so code that read
    // the digits first and negated afterwards would overflow.
    store.SetInt("big", std::numeric_limits<int>::min());
    store.SetString("name", "\xE9\x97\xA8 \"quoted\"");
    store.SetFloat("whole", 2.0f);
  }
  SettingsStore again(File());
  EXPECT_EQ(again.Size(), 6u);
  EXPECT_EQ(again.GetFloat("_Volume"), 0.4f);
  EXPECT_EQ(again.GetFloat("_BGVolume"), 0.2f);
  EXPECT_EQ(again.GetInt("_IsBgMusicOn"), 1);
  EXPECT_EQ(again.GetInt("big"), std::numeric_limits<int>::min());
  EXPECT_EQ(again.GetString("name"), "\xE9\x97\xA8 \"quoted\"");
  // A float that happens to be whole stays a float: GetInt does not see it.
  EXPECT_EQ(again.GetInt("whole", -1), -1);
  EXPECT_EQ(again.GetFloat("whole"), 2.0f);
  // Floats are saved in their shortest form, so the file reads as people expect.
  EXPECT_NE(ReadRaw(File()).find("\"_Volume\": 0.4,"), std::string::npos) << ReadRaw(File());
}

TEST_F(SettingsStoreTest, ReadsAcrossTypesFollowTheDocumentedRules) {
  // An int can be read as a float, but a float is not read as an int and text is not parsed as a
  // number. A mismatch gives the caller's default, just as a missing key does.
  SettingsStore store(File());
  store.SetInt("i", 3);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "7");
  EXPECT_EQ(store.GetFloat("i"), 3.0f);
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetInt("missing", 9), 9);
  EXPECT_TRUE(store.HasKey("f"));
  EXPECT_FALSE(store.HasKey("missing"));

  // A key holds one value, not one for each type, so setting text replaces the int.
  store.SetString("i", "now text");
  EXPECT_EQ(store.GetInt("i", -1), -1);
  EXPECT_EQ(store.GetString("i"), "now text");

  // JSON has no form for NaN or infinity. A refused set leaves the earlier 2.5 in place.
  store.SetFloat("f", std::nanf(""));
  store.SetFloat("f", std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetFloat("f"), 2.5f);
  EXPECT_TRUE(log::Contains("refused non-finite float"));
}

TEST_F(SettingsStoreTest, DeletionsAreSaved) {
  {
    SettingsStore store(File());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    store.DeleteKey("never there");
  }
  {
    SettingsStore store(File());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    // The emptied store is saved as a valid file, so the next load must accept it and not bring
    // old values back from the backup.
    store.DeleteAll();
  }
  EXPECT_EQ(SettingsStore(File()).Size(), 0u);
}

TEST_F(SettingsStoreTest, GarbageMainFileFallsBackToTheBackup) {
  {
    SettingsStore store(File());
    store.SetInt("_FirstEnterLevel", 1);
    store.SetInt("_FirstPlayOpeningAni", 0);  // this write made the backup hold the line above
  }
  // Cut off in the middle of a key. The first pair is readable, but the file is rejected as a
  // whole, so the value below comes from the backup.
  WriteRaw(File(), "{\"_FirstEnterLevel\": 1, \"trunc");
  SettingsStore store(File());
  EXPECT_EQ(store.GetInt("_FirstEnterLevel"), 1);
  // The backup is one save behind, so the last key set before the damage is lost.
  EXPECT_FALSE(store.HasKey("_FirstPlayOpeningAni"));
  EXPECT_TRUE(log::Contains("damaged file " + File()));
  // The damaged file is kept for a person to look at; the next write starts a fresh main file.
  std::vector<std::string> names = dir_.Names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1].rfind("settings.json.damaged-", 0), 0u);
  store.SetInt("_FirstPlayOpeningAni", 1);
  EXPECT_EQ(SettingsStore(File()).GetInt("_FirstPlayOpeningAni"), 1);
}

TEST_F(SettingsStoreTest, BothFilesDamagedGivesAnEmptyStoreAndKeepsThemAside) {
  // The bytes 0xff and 0xfe never occur in valid UTF-8.
  WriteRaw(File(), "\xff\xfe garbage");
  WriteRaw(BackupPath(File()), "[1, 2, 3]");  // valid JSON, but not an object
  SettingsStore store(File());
  EXPECT_EQ(store.Size(), 0u);
  EXPECT_EQ(log::Count("damaged file"), 2);
  // Every remaining name is a damaged copy, so neither the main file nor the backup is left under
  // its usual name.
  for (const std::string& name : dir_.Names()) EXPECT_NE(name.find(".damaged-"), std::string::npos) << name;
  store.SetInt("a", 1);
  EXPECT_TRUE(store.LastSaveOk());
  EXPECT_EQ(SettingsStore(File()).GetInt("a"), 1);
}

TEST_F(SettingsStoreTest, UnusableValuesAreDroppedAndTheRestKept) {
  // Of eight keys, three are kept. The bool, the null and the list have no matching type,
  // 5000000000 is above the int limit of 2147483647, and 1e300 is above the float limit of about
  // 3.4e38.
  WriteRaw(File(), std::string(kUtf8Bom) +
                       R"({"ok": "yes", "flag": true, "none": null, "list": [1], "huge": 5000000000,
                           "far": 1e300, "n": -7, "x": 1.5})");
  SettingsStore store(File());
  EXPECT_EQ(store.Size(), 3u);
  EXPECT_EQ(store.GetString("ok"), "yes");
  EXPECT_EQ(store.GetInt("n"), -7);
  EXPECT_EQ(store.GetFloat("x"), 1.5f);
  EXPECT_EQ(log::Count("dropped key"), 5);
}

// A nested value is dropped and logged by its type and size, never written out whole (that recursion
// overflowed the stack at every start); a file nested deeper than any save is set aside like a damaged
// one; a file of 50,000 keys loads and saves in n log n time.
TEST_F(SettingsStoreTest, DeeplyNestedValuesAndManyKeysLoadSafelyAndQuickly) {
  // A depth of 3 gives "deep": [[[]]]. The outermost array has one element whatever the depth,
  // hence "array of 1" in the log.
  auto nested = [](int depth) {
    return R"({"ok": 1, "deep": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  WriteRaw(File(), nested(150));
  {
    SettingsStore store(File());
    EXPECT_EQ(store.GetInt("ok"), 1);
    EXPECT_TRUE(log::Contains("dropped key 'deep' with unusable value (array of 1)"));
  }
  // At 150 levels only the key "deep" was lost; at 100000 the whole file is refused, so even "ok"
  // is gone.
  WriteRaw(File(), nested(100000));
  {
    SettingsStore store(File());
    EXPECT_EQ(store.Size(), 0u);
    EXPECT_TRUE(log::Contains("damaged file " + File()));
  }
  std::string many = "{";
  const int keys = 50000;
  // Builds {"k0":0,"k1":1,...}, with a comma before each key but the first.
  for (int i = 0; i < keys; ++i) many += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  many += "}";
  WriteRaw(File(), many);
  // Times one load and one save of all the keys. The steady clock is not moved by changes to the
  // system time, and the ten-second limit leaves room for a slow machine.
  auto start = std::chrono::steady_clock::now();
  SettingsStore store(File());
  store.SetInt("k1", 7);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(store.Size(), static_cast<size_t>(keys));
  EXPECT_EQ(SettingsStore(File()).GetInt("k1"), 7);
  EXPECT_LT(seconds, 10.0);
}

TEST_F(SettingsStoreTest, GlobalStoreFollowsTheDataFolder) {
  TempFolder other;
  SetDataFolder(dir_.Path());
  SettingsStore::Global().SetInt("k", 5);
  EXPECT_TRUE(FileExists(File()));

  // Changing the folder is enough to make the next Global call open another file; no reopen is
  // needed.
  SetDataFolder(other.Path());
  EXPECT_FALSE(SettingsStore::Global().HasKey("k"));
  EXPECT_EQ(SettingsStore::Global().Path(), other / "settings.json");

  SetDataFolder(dir_.Path());
  EXPECT_EQ(SettingsStore::Global().GetInt("k"), 5) << "reopened from the first folder";
  // The file is changed under the open store, which goes on answering from memory until
  // ReopenGlobal makes it read the file again.
  WriteRaw(File(), R"({"k": 6})");
  EXPECT_EQ(SettingsStore::Global().GetInt("k"), 5) << "still the open store";
  SettingsStore::ReopenGlobal();
  EXPECT_EQ(SettingsStore::Global().GetInt("k"), 6);

  // The shared store outlives this test but the two folders belong to it, so neither the store nor
  // the folder setting may go on pointing at them.
  SettingsStore::ReopenGlobal();
  SetDataFolder("");
}

}  // namespace
}  // namespace lk
