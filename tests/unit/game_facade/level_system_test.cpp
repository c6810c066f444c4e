/*
 * Checks the level catalogue: parsing and saving the list, choosing between saved file, backup and
 * shipped list at start, unlocking by wins, and swapping level objects. Files are written into a
 * temporary game folder first, then Start() makes the buttons and runs Init(), which loads the
 * list and binds the buttons to its records. Later calls change the records, and the tests compare
 * memory, buttons and file contents. Restarts are played by dropping the system and the scene
 * while the files stay.
 */
#include "game/facade/level_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/object/scene.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/toast.h"
#include "engine/res/resources.h"
#include "engine/ui/text.h"
#include "game/base/level.h"
#include "game/facade/register_types.h"
#include "game/facade/starting_progress.h"
#include "game/localization/lt_localization.h"
#include "game/ui/level_event.h"
#include "game/ui/register_types.h"
#include "support/game_scene.h"
#include "support/temp_folder.h"

namespace lk::game {
namespace {
namespace fs = std::filesystem;

// Builds one entry as text, so tests can damage it by position: the prefix {"Id": fills indices 0
// to 5, and a one-digit id sits at index 6. That is why replace(6, 1, ...) swaps just the id.
// `extra` goes in before the closing brace and has to bring its own leading comma.
std::string LevelJson(int id, bool unlock, bool pass = false, bool used = false,
                      const std::string& extra = "") {
  return "{\"Id\":" + std::to_string(id) + ",\"Name\":\"Level" + std::to_string(id) +
         "\",\"KeySprites\":\"Sprites/Levels/L" + std::to_string(id) +
         "\",\"UsedUnLockNewLv\":" + (used ? "true" : "false") + ",\"Pass\":" + (pass ? "true" : "false") +
         ",\"SizeType\":" + std::to_string(id % 2) +
         ",\"NeedTime\":false,\"UnLock\":" + (unlock ? "true" : "false") + extra + "}";
}

// Levels 1..count, the first `unlocked` of them unlocked.
std::string ListJson(int count, int unlocked) {
  std::string s = "[";
  for (int i = 1; i <= count; ++i) s += (i > 1 ? ",\n  " : "") + LevelJson(i, i <= unlocked);
  return s + "]";
}

using lk::test::ReadRaw;
using lk::test::WriteRaw;

// Holds a system that has not been started yet, so each test can put its files in place before
// Start() reads them.
class LevelSystemTest : public ::testing::Test, public test::GameTestBed {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    RegisterUiPanelTypes();
    fs::create_directories(res / "Prefabs" / "Levels");
    // The templates carry a position of (3, 4, 0), so a test can see that a loaded level is moved
    // to the origin.
    for (int i = 1; i <= 5; ++i)
      WriteRaw(res / "Prefabs" / "Levels" / ("Level" + std::to_string(i) + ".json"),
               "{\"name\":\"Level" + std::to_string(i) +
                   "\",\"tag\":\"Level\",\"transform\":{\"position\":[3,4,0]}}");
    shipped = ListJson(5, 1);
    WriteRaw(res / "Jsons" / "Level.json", shipped);
    log::ClearRecords();
  }
  void TearDown() override {
    // The system goes first, while its buttons still exist, because its destruction unbinds them.
    system.reset();
    scene.Clear();
  }

  // The level select strip with its buttons, each with the four marker children.
  void MakeButtons(int count) {
    GameObject* grid = scene.CreateObject("ChangLevel_Grid");
    for (int i = 0; i < count; ++i) {
      GameObject* b = scene.CreateObject("Level_Bt" + std::to_string(i), grid->transform());
      for (const char* child : {"Selected", "Num", "HideNum", "Unlock"}) {
        GameObject* c = scene.CreateObject(child, b->transform());
        if (std::string_view(child).ends_with("Num")) c->AddComponent<Text>();
      }
      b->AddComponent<LevelEvent>();
    }
  }
  // Buttons have to exist before Init(), which binds them. When a test starts again, the
  // assignment destroys the previous system before Init() runs, so the old system's unbinding
  // cannot undo the new bindings.
  LevelSystem& Start(int buttons = 5) {
    MakeButtons(buttons);
    system = std::make_unique<LevelSystem>();
    system->Init();
    return *system;
  }
  LevelEvent* Button(size_t i) { return system->LevelGOList().at(i).Get(); }
  fs::path SavePath() const { return data / "Level.json"; }
  // Lists the damaged files set aside, recognised by the ".damaged-" in their names. The folder
  // itself must exist, or the iterator throws.
  std::vector<std::string> AsideFiles() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().filename().string().find(".damaged-") != std::string::npos)
        out.push_back(e.path().string());
    return out;
  }
  // A missing or unreadable list comes back as an empty vector, so check the size before indexing
  // into it.
  std::vector<Level> Saved() const {
    auto text = ReadTextFile(SavePath().string());
    auto parsed = text ? ParseLevelList(*text) : std::nullopt;
    return parsed ? *parsed : std::vector<Level>{};
  }

  // The text that SetUp wrote as the shipped list, kept for comparing it with the first saved
  // copy.
  std::string shipped;
  std::unique_ptr<LevelSystem> system;
};

TEST(LevelList, ParsesTheListAndRejectsWhatBreaksTheDataRules) {
  // Keys in any order, a byte-order mark already stripped by the reader, unknown keys ignored.
  auto ok = ParseLevelList(
      R"([{"UnLock":true,"Name":"A","Id":1,"KeySprites":"k","Pass":true,"UsedUnLockNewLv":true,"SizeType":4,
           "NeedTime":true,"Comment":"x"}])");
  ASSERT_TRUE(ok);
  ASSERT_EQ(ok->size(), 1u);
  EXPECT_EQ(
      (*ok)[0].ToString(),
      "Id: 1, Name: A,KeySprites: k,UsedUnLockNewLv: True,Pass:True,SizeType: 4,NeedTime:True, UnLock:True");

  struct Case {
    const char* why;
    std::string text;
  };
  // Each entry has a fault of its own. The huge id 4294967297 is 2^32 + 1, which would turn into a
  // valid 1 if it were cut to 32 bits. The deep nesting sits under an unknown key, inserted at
  // index 1 right after the brace: ignoring a key must not mean recursing through it until the
  // stack runs out.
  const Case bad[] = {
      {"not JSON", "[{\"Id\":1,"},
      {"not a list", "{\"Id\":1}"},
      {"empty list", "[]"},
      {"entry not an object", "[1]"},
      {"missing field", R"([{"Id":1,"Name":"A","KeySprites":"k","UsedUnLockNewLv":false,"Pass":false,
                            "SizeType":0,"UnLock":true}])"},
      {"fractional id", "[" + LevelJson(1, true).replace(6, 1, "1.5") + "]"},
      {"text for a flag", R"([{"Id":1,"Name":"A","KeySprites":"k","UsedUnLockNewLv":false,"Pass":"no",
                              "SizeType":0,"NeedTime":false,"UnLock":true}])"},
      {"number for a name", R"([{"Id":1,"Name":7,"KeySprites":"k","UsedUnLockNewLv":false,"Pass":false,
                                "SizeType":0,"NeedTime":false,"UnLock":true}])"},
      {"ids out of order", "[" + LevelJson(2, true) + "," + LevelJson(1, false) + "]"},
      {"id twice", "[" + LevelJson(1, true) + "," + LevelJson(1, false) + "]"},
      {"ids from 0", "[" + LevelJson(0, true) + "]"},
      {"huge id", "[" + LevelJson(1, true).replace(6, 1, "4294967297") + "]"},
      {"first level locked", "[" + LevelJson(1, false) + "]"},
      {"nested 50,000 deep",
       "[" +
           LevelJson(1, true).replace(1, 0,
                                      "\"x\":" + std::string(50000, '[') + std::string(50000, ']') + ",") +
           "]"},
  };
  for (const Case& c : bad) {
    std::string error;
    EXPECT_FALSE(ParseLevelList(c.text, &error)) << c.why;
    // A rejection without a text would leave the log with nothing to say about the damaged file.
    EXPECT_FALSE(error.empty()) << c.why;
  }
}

TEST(LevelList, TheShippedListKeepsTheDataRules) {
  // Reads the list from the source tree and not from the temporary folder, so a bad edit of the
  // real data fails here.
  auto text = ReadTextFile(std::string(LK_SOURCE_ASSETS) + "/Resources/Jsons/Level.json");
  ASSERT_TRUE(text);
  std::string error;
  auto levels = ParseLevelList(*text, &error);
  ASSERT_TRUE(levels) << error;
  for (const Level& l : *levels) {
    // Level templates are loaded by name from Prefabs/Levels, so the name has to match the id. The
    // list must also hold no progress, since it becomes the save of a first run.
    EXPECT_EQ(l.Name, "Level" + std::to_string(l.Id));
    EXPECT_EQ(l.UnLock, l.Id == 1);
    EXPECT_FALSE(l.Pass || l.UsedUnLockNewLv);
  }
}

TEST(LevelList, SavesCompactlyWithTheFixedKeyOrder) {
  LevelList list;
  list.push_back(std::make_unique<Level>(Level{1, "Level1", "Sprites/Levels/L1", true, true, 2, true, true}));
  // Compares the whole text, so spaces, line breaks or another key order count as a change of the
  // format. The reader itself accepts the keys in any order.
  EXPECT_EQ(SerializeLevelList(list),
            R"([{"SizeType":2,"NeedTime":true,"Id":1,"Name":"Level1","KeySprites":"Sprites/Levels/L1",)"
            R"("UsedUnLockNewLv":true,"Pass":true,"UnLock":true}])");
}

TEST_F(LevelSystemTest, FirstRunCopiesTheShippedListAndBindsTheButtons) {
  LevelSystem& s = Start();
  // The first save is the shipped text itself behind a byte-order mark, not a re-serialised list,
  // so its line breaks are still there.
  EXPECT_EQ(ReadRaw(SavePath()), std::string(kUtf8Bom) + shipped);
  EXPECT_TRUE(log::Contains(SavePath().string()));
  ASSERT_EQ(s.Levels().size(), 5u);
  ASSERT_EQ(s.LevelGOList().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(Button(i)->levelId, s.Levels()[i]->Id);
    // Only level 1 is open in the shipped list, so one button shows the unlocked marker and the
    // other four show the hidden number.
    EXPECT_EQ(Button(i)->ShownUnlocked(), i == 0);
    EXPECT_EQ(Button(i)->level_Unlock->activeSelf(), i == 0);
    EXPECT_EQ(Button(i)->level_HideNum_Img->activeSelf(), i != 0);
  }
  EXPECT_EQ(s.CurrLevel(), s.Levels()[0].get());
  EXPECT_EQ(s.FindCurrLevelInfo(), s.Levels()[0].get());
}

// The saved list has six levels while the shipped list and the strip have five. The saved one is
// used whole, and the sixth level simply has no button.
TEST_F(LevelSystemTest, ASavedCopyWinsEvenWithMoreLevelsAndOtherValues) {
  std::string saved = "[" + LevelJson(1, true, true, true) + "," + LevelJson(2, true) + "," +
                      LevelJson(3, false) + "," + LevelJson(4, false) + "," + LevelJson(5, false) + "," +
                      LevelJson(6, false) + "]";
  WriteRaw(SavePath(), std::string(kUtf8Bom) + saved);
  LevelSystem& s = Start();
  ASSERT_EQ(s.Levels().size(), 6u);
  EXPECT_TRUE(s.Levels()[0]->Pass);
  EXPECT_TRUE(s.Levels()[1]->UnLock);
  EXPECT_TRUE(Button(1)->ShownUnlocked());
  EXPECT_EQ(ReadRaw(SavePath()), std::string(kUtf8Bom) + saved);  // loading does not rewrite it
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(LevelSystemTest, FirstWinUnlocksTheNextLevelAndSavesLaterWinsUnlockNothing) {
  // Levels 1 to 3 are open, so winning level 3 has exactly one visible effect on the locks: level
  // 4 opens while level 5 stays shut.
  WriteRaw(SavePath(), ListJson(5, 3));
  LevelSystem& s = Start();
  Level* third = s.FindLevelbyName("Level3");
  ASSERT_TRUE(third);
  s.UpdateLevelInfo2(third);
  EXPECT_TRUE(third->Pass);
  EXPECT_TRUE(third->UsedUnLockNewLv);
  EXPECT_TRUE(s.Levels()[3]->UnLock);
  EXPECT_FALSE(s.Levels()[4]->UnLock);
  EXPECT_TRUE(Button(3)->ShownUnlocked());
  EXPECT_EQ(Button(3)->levelId, s.Levels()[3]->Id);
  std::vector<Level> saved = Saved();
  ASSERT_EQ(saved.size(), 5u);
  EXPECT_TRUE(saved[2].Pass && saved[2].UsedUnLockNewLv && saved[3].UnLock && !saved[4].UnLock);
  // Starting with SizeType shows that the file now comes from the serialiser; the text written
  // above started with Id.
  EXPECT_TRUE(ReadRaw(SavePath()).starts_with(std::string(kUtf8Bom) + "[{\"SizeType\""));
  EXPECT_EQ(ReadRaw(BackupPath(SavePath().string())), ListJson(5, 3));  // the replaced file is kept

  s.UpdateLevelInfo2(third);  // a second win has used its unlock already
  EXPECT_FALSE(s.Levels()[4]->UnLock);
  EXPECT_FALSE(Saved()[4].UnLock);
}

// A win whose save fails (a full disk) is told once in the player's language, stays unsaved, and is saved
// at the next save point once the disk has room again; a failure still pending at quit is saved then.
TEST_F(LevelSystemTest, AFailedSaveIsToldOnceAndRetriedUntilItLands) {
  fs::create_directories(res / "LTLocalization");
  WriteRaw(res / "LTLocalization" / "Localizedtest.txt",
           "KEY,CN,EN\nSaveFailedDiskFull,无法保存进度：磁盘已满。,Progress could not be saved: the disk is "
           "full.\n");
  LTLocalization::ManualSetLanguage(Language::ChineseSimplified);
  // Toasts and the language are shared by the whole process, so leftovers of another test would
  // spoil the counts below. Both are reset again at the end.
  ClearToasts();
  WriteRaw(SavePath(), ListJson(5, 1));
  LevelSystem& s = Start();
  int diskFull = ENOSPC;
  // The hook holds diskFull by reference, so the test can fill and empty the disk by changing that
  // variable. It fails only the write step, and a 0 lets a step go ahead.
  SetWriteFault([&diskFull](WriteStep step) { return step == WriteStep::Write ? diskFull : 0; });
  s.UpdateLevelInfo2(s.Levels()[0].get());
  EXPECT_TRUE(s.HasUnsavedProgress());
  // Still pending after this attempt, so the list in memory is ahead of the file until a save
  // succeeds.
  EXPECT_FALSE(s.SaveIfUnsaved());  // still full: tried again, not told again
  std::vector<Toast> toasts = PendingToasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].text, "无法保存进度：磁盘已满。");
  EXPECT_FALSE(Saved()[1].UnLock);

  diskFull = 0;  // room again
  EXPECT_TRUE(s.SaveIfUnsaved());
  EXPECT_FALSE(s.HasUnsavedProgress());
  EXPECT_TRUE(Saved()[1].UnLock);

  diskFull = ENOSPC;
  s.UpdateLevelInfo2(s.Levels()[1].get());
  // Reading the pending toasts does not remove them, so 2 means the old one plus one new one. The
  // successful save in between is what allows the player to be told again.
  EXPECT_EQ(PendingToasts().size(), 2u) << "a new run of failures is told again";
  diskFull = 0;
  // The destructor makes the last attempt. The hook is still installed but returns 0 now, so the
  // write goes through.
  system.reset();  // quit
  // Removed before the test ends, because the hook refers to a local variable that would be gone
  // at the next write.
  SetWriteFault(nullptr);
  EXPECT_TRUE(Saved()[2].UnLock);
  ClearToasts();
  LTLocalization::ResetInstance();
}

TEST_F(LevelSystemTest, WinningTheLastLevelPassesItAndSavesEveryTimeWithoutUsingTheUnlock) {
  WriteRaw(SavePath(), ListJson(5, 5));
  LevelSystem& s = Start();
  Level* last = s.Levels()[4].get();
  for (int win = 0; win < 2; ++win) {
    // Removed before each win, so the five levels read back below can only come from the save made
    // by that win.
    fs::remove(SavePath());
    s.UpdateLevelInfo2(last);
    EXPECT_TRUE(last->Pass);
    // Nothing could be opened, so the unlock is not counted as used. A longer list in a later
    // version relies on this to open the level that follows.
    EXPECT_FALSE(last->UsedUnLockNewLv);
    ASSERT_EQ(Saved().size(), 5u) << "win " << win;
    EXPECT_TRUE(Saved()[4].Pass);
  }
}

TEST_F(LevelSystemTest, ADamagedSavedListIsKeptAsideReportedAndTheShippedListIsUsed) {
  const std::string damaged[] = {
      "[{\"Id\":1,\"Na",                                               // cut off mid-write
      "[" + LevelJson(2, true) + "," + LevelJson(1, true) + "]",       // ids not rising
      R"([{"Id":1,"Name":"Level1","KeySprites":"k","UnLock":true}])",  // fields missing
      "[" + LevelJson(1, true).replace(6, 1, "\"1\"") + "]",           // id as text
      "",                                                              // empty file
  };
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes);
    WriteRaw(SavePath(), bytes);
    log::ClearRecords();
    // Removes the buttons of the previous round, otherwise two strips would exist when the next
    // system looks for its buttons.
    scene.Clear();
    LevelSystem& s = Start();
    ASSERT_EQ(s.Levels().size(), 5u);
    EXPECT_TRUE(s.Levels()[0]->UnLock);
    EXPECT_FALSE(s.Levels()[1]->UnLock);
    EXPECT_TRUE(log::Contains("damaged saved level list"));
    std::vector<std::string> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The damaged bytes have to survive unchanged, an empty file included, so progress could still
    // be recovered by hand.
    EXPECT_EQ(ReadRaw(aside[0]), bytes);
    EXPECT_EQ(ReadRaw(SavePath()), std::string(kUtf8Bom) + shipped);  // a fresh copy, as on a first run
    // Cleared so that the next round again finds exactly one file set aside.
    for (const auto& f : aside) fs::remove(f);
  }
}

TEST_F(LevelSystemTest, ADamagedOrMissingSavedListFallsBackToItsBackupBeforeTheShippedList) {
  // The main file damaged (set aside), or missing (a full disk after a damaged copy was set aside, or a
  // kill before the final rename): either way the backup's progress is used and written back.
  for (bool mainMissing : {false, true}) {
    SCOPED_TRACE(mainMissing ? "main file missing" : "main file damaged");
    scene.Clear();
    for (const auto& f : AsideFiles()) fs::remove(f);
    if (mainMissing)
      fs::remove(SavePath());
    else
      WriteRaw(SavePath(), "not json");
    // The backup has two open levels and the shipped list only one, so the lock of level 2 tells
    // which source was used.
    WriteRaw(BackupPath(SavePath().string()), ListJson(5, 2));
    LevelSystem& s = Start();
    EXPECT_TRUE(s.Levels()[1]->UnLock);  // progress of the backup kept
    // A missing main file leaves nothing to set aside, and a damaged one gives exactly one file.
    EXPECT_EQ(AsideFiles().size(), mainMissing ? 0u : 1u);
    ASSERT_EQ(Saved().size(), 5u);
    EXPECT_TRUE(Saved()[1].UnLock);
    // The backup keeps its content although the main file is written anew: the damaged file must
    // not take its place.
    EXPECT_EQ(ReadRaw(BackupPath(SavePath().string())), ListJson(5, 2));
  }
}

// A list that is merely shorter is not damage. It keeps its progress, and entries it lacks are
// added from the shipped list.
TEST_F(LevelSystemTest, AShorterSavedListGainsTheNewLevelsFromTheShippedList) {
  // Saved when the game had three levels, all won; the last win found nothing to unlock then.
  WriteRaw(SavePath(), "[" + LevelJson(1, true, true, true) + "," + LevelJson(2, true, true, true) + "," +
                           LevelJson(3, true, true, false) + "]");
  LevelSystem& s = Start();
  ASSERT_EQ(s.Levels().size(), 5u);
  EXPECT_TRUE(s.Levels()[2]->Pass);
  // It was saved as false because level 3 was the last one then. Opening level 4 now spends that
  // unlock, so a later win cannot open anything more.
  EXPECT_TRUE(s.Levels()[2]->UsedUnLockNewLv);
  EXPECT_TRUE(s.Levels()[3]->UnLock);  // unlocked by that earlier win of the old last level
  EXPECT_FALSE(s.Levels()[4]->UnLock);
  EXPECT_EQ(s.Levels()[4]->Name, "Level5");
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Button(i)->levelId, s.Levels()[i]->Id);
  EXPECT_TRUE(Button(3)->ShownUnlocked());
  ASSERT_TRUE(s.FindLevelById(4));
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(LevelSystemTest, AShippedListShorterThanTheButtonsLeavesTheExtraButtonsLockedAndUnbound) {
  LevelSystem& s = Start(7);
  EXPECT_TRUE(log::Contains("5 levels for 7 level buttons"));
  // 0 marks a button without a level. It cannot clash with a real one, since the list parser
  // rejects an id of 0.
  EXPECT_EQ(Button(5)->levelId, 0);
  EXPECT_FALSE(Button(6)->ShownUnlocked());
  EXPECT_EQ(s.Levels().size(), 5u);
}

// FindLevelById returns the entry after the one with the given id, not that entry itself, so 2
// gives level 3. The lookup by name returns the entry itself and minds upper and lower case.
TEST_F(LevelSystemTest, LookupsByPositionAndName) {
  LevelSystem& s = Start();
  ASSERT_TRUE(s.FindLevelById(2));
  EXPECT_EQ(s.FindLevelById(2)->Id, 3);
  EXPECT_EQ(s.FindLevelById(5), nullptr);  // the last level has no next one
  EXPECT_EQ(s.FindLevelById(-1), nullptr);
  EXPECT_EQ(s.FindLevelbyName("Level4"), s.Levels()[3].get());
  EXPECT_EQ(s.FindLevelbyName("level4"), nullptr);
  s.SetCurrLevel(s.Levels()[2].get());
  EXPECT_EQ(s.CurrLevel()->Id, 3);
}

// A catalogue whose ids have gaps (levels 1, 2, 5, 9): the next level is the next entry, the last entry
// is the last level, and a later list that fills a gap puts the new level in its place, open when the
// level before it is won.
TEST_F(LevelSystemTest, IdsWithGapsChainInListOrderAndANewLevelFillsItsGap) {
  shipped = "[" + LevelJson(1, true) + "," + LevelJson(2, false) + "," + LevelJson(5, false) + "," +
            LevelJson(9, false) + "]";
  WriteRaw(res / "Jsons" / "Level.json", shipped);
  LevelSystem& s = Start(4);
  ASSERT_EQ(s.Levels().size(), 4u);
  EXPECT_EQ(s.FindLevelById(2)->Id, 5);
  EXPECT_EQ(s.FindLevelById(5)->Id, 9);
  EXPECT_EQ(s.FindLevelById(9), nullptr);
  // 3 lies between existing ids but is none of them, so the search does not slide on to the next
  // larger one.
  EXPECT_EQ(s.FindLevelById(3), nullptr);  // no such level
  EXPECT_TRUE(s.IsLastLevel(s.Levels()[3].get()));
  EXPECT_FALSE(s.IsLastLevel(s.Levels()[2].get()));
  EXPECT_EQ(Button(2)->levelId, 5);
  // The third button is labelled with its level's id, locked or not.
  for (int child : {1, 2})
    EXPECT_EQ(Button(2)->transform()->GetChild(child)->gameObject()->GetComponent<Text>()->text, "5");
  std::string error;
  EXPECT_FALSE(StartFromProgress(s, 10, &error));         // past the last id
  // The count is compared with ids and not with positions: of 1, 2, 5 and 9 only 1 and 2 are at
  // most 4. By position all four levels would be won.
  ASSERT_TRUE(StartFromProgress(s, 4, &error)) << error;  // "levels 1 to 4": 1 and 2
  EXPECT_TRUE(s.Levels()[1]->Pass);
  EXPECT_FALSE(s.Levels()[2]->Pass);
  EXPECT_TRUE(s.Levels()[2]->UnLock);  // winning 2 opens 5
  EXPECT_TRUE(Button(2)->ShownUnlocked());

  // The next version ships levels 1 to 6 and 9: 3 and 4 go between 2 and 5, 6 after 5; 3 opens at once
  // since 2 is won.
  system.reset();
  scene.Clear();
  shipped = "[";
  for (int id : {1, 2, 3, 4, 5, 6, 9}) shipped += (id > 1 ? "," : "") + LevelJson(id, id == 1);
  WriteRaw(res / "Jsons" / "Level.json", shipped + "]");
  LevelSystem& again = Start(7);
  std::vector<int> ids;
  for (const auto& l : again.Levels()) ids.push_back(l->Id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 9}));
  EXPECT_TRUE(again.Levels()[2]->UnLock);
  // Filling the gap opens only the level right behind a won one. Level 4 follows level 3, which
  // has not been won, although level 5 behind it is already open.
  EXPECT_FALSE(again.Levels()[3]->UnLock);
  EXPECT_TRUE(again.Levels()[4]->UnLock);                           // kept from the saved list
  // The parser accepts only rising ids, so new levels appended at the end of the list would make
  // the next start treat the save as damaged.
  ASSERT_TRUE(ParseLevelList(SerializeLevelList(again.Levels())));  // the merged list saves and reads back
}

TEST_F(LevelSystemTest, LoadingALevelReplacesTheCurrentLevelsObject) {
  LevelSystem& s = Start();
  GameObject* first = s.LoadLevelGo("Level1");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "Level1");
  // The template's own position of (3, 4, 0) is overridden.
  EXPECT_EQ(first->transform()->position(), Vec3(0, 0, 0));
  Ref<GameObject> firstRef = first;
  GameObject* again = s.LoadLevelGo("Level1");  // a reset of the current level
  ASSERT_TRUE(again);
  EXPECT_EQ(again->name(), "Level1");
  // The old object is switched off at once but destroyed only at the flush, so the two copies are
  // never active together in between.
  EXPECT_FALSE(first->activeSelf());
  scene.FlushDestroys();
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(scene.Find("Level1"), again);
  EXPECT_EQ(scene.FindAllWithTag("Level").size(), 1u);

  // The current level decides which object has to go, so it is set to level 1 before level 2 is
  // loaded.
  s.SetCurrLevel(s.Levels()[0].get());
  GameObject* second = s.LoadLevelGo("Level2");
  ASSERT_TRUE(second);
  scene.FlushDestroys();
  EXPECT_EQ(scene.Find("Level1"), nullptr);
  EXPECT_EQ(scene.Find("Level2"), second);
}

TEST_F(LevelSystemTest, AMissingLevelTemplateChangesNothing) {
  LevelSystem& s = Start();
  GameObject* current = s.LoadLevelGo("Level1");
  log::ClearRecords();
  // The template is looked up before the old object is touched. In the other order a missing file
  // would leave the player without a level.
  EXPECT_EQ(s.LoadLevelGo("Nope"), nullptr);
  EXPECT_TRUE(log::Contains("无法加载资源，路径为: Prefabs/Levels/Nope"));
  scene.FlushDestroys();
  EXPECT_EQ(scene.Find("Level1"), current);
  s.RemoveLevelGo("NoSuchObject");  // nothing to remove, nothing happens
  EXPECT_EQ(scene.Find("Level1"), current);
}

TEST_F(LevelSystemTest, ReloadingTheCatalogueNeverLeavesButtonsOnDroppedRecords) {
  LevelSystem& s = Start();
  // Loading replaces the records the buttons refer to, so the buttons are unbound and read 0 until
  // InitLevelInfo() binds them to the new ones.
  s.LoadLevels();
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Button(i)->levelId, 0);
  s.InitLevelInfo();
  EXPECT_EQ(Button(0)->levelId, s.Levels()[0]->Id);
  // Fetched before the reset, because Button() goes through the system. The button belongs to the
  // scene and outlives it.
  LevelEvent* b = Button(0);
  system.reset();
  EXPECT_EQ(b->levelId, 0);
}

}  // namespace
}  // namespace lk::game
