/*
 * Drives the facade of a complete game scene from start-up to level results and checks what it
 * leaves behind in panels, flowchart variables, settings and the saved level list. Start-up does
 * its reading inside Build(), so settings keys, entries of `levels` and JSON files have to be in
 * place before that call. After it a test calls the facade directly or by message, lets simulated
 * time or frames pass where work is delayed, and reads the state back. Results can depend on
 * earlier calls in the same test, such as the current level, the last outcome and the tutorial
 * flag.
 */
#include "game/facade/game_facade.h"

#include <gtest/gtest.h>

#include "engine/platform/atomic_file.h"
#include "game/facade/starting_progress.h"
#include "support/game_scene.h"

namespace lk::game::test {
namespace {

using FacadeTest = GameSceneTest;

// Falls back to a function-level static, so a picture without a sprite gives a readable mismatch
// instead of a null dereference, and the returned reference outlives the call. The image reference
// itself must be set.
const std::string& SpriteName(const Ref<Image>& img) {
  static const std::string kNone = "(none)";
  return img->sprite ? img->sprite->Name() : kNone;
}

// Gives the raw text of the saved list, so two calls can be compared to show that nothing was
// rewritten in between. A file that cannot be read gives an empty string, which ParseLevelList
// rejects.
std::string SavedList(const fs::path& data) {
  auto text = ReadTextFile((data / "Level.json").string());
  return text ? *text : std::string();
}

TEST_F(FacadeTest, FirstStartSeedsAnEmptyStore) {
  Build();
  SettingsStore& store = SettingsStore::Global();
  EXPECT_FLOAT_EQ(store.GetFloat("_Volume"), 0.4f);
  EXPECT_FLOAT_EQ(store.GetFloat("_BGVolume"), 0.2f);
  EXPECT_EQ(store.GetInt("_IsBgMusicOn"), 1);
  // The default of -1 tells a stored 0 from a key that was never written; a plain GetInt could not
  // be relied on to show that the seeding took place.
  EXPECT_EQ(store.GetInt("_FirstEnterLevel", -1), 0);
  EXPECT_EQ(store.GetInt("_FirstPlayOpeningAni", -1), 1);
  EXPECT_FALSE(dataFc->GetBooleanVariable("IsTest"));
}

// Starting with two wins has to leave the same records as winning levels 1 and 2 by hand: both
// passed with their unlock used, and level 3 open.
TEST_F(FacadeTest, StartingProgressWinsTheFirstLevelsAndSavesThem) {
  Build();
  std::string error;
  ASSERT_TRUE(StartFromProgress(*facade->mLevelSystem, 2, &error)) << error;
  auto saved = ParseLevelList(SavedList(data));
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->size(), 4u);
  // The index counts from 0, so with 2 wins i = 0 and 1 are passed, i = 2 is open only because
  // level 2 was won, and i = 3 stays locked.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ((*saved)[i].Pass, i < 2) << i;
    EXPECT_EQ((*saved)[i].UsedUnLockNewLv, i < 2) << i;
    EXPECT_EQ((*saved)[i].UnLock, i < 3) << i;
  }
  EXPECT_TRUE(LevelButton(2)->ShownUnlocked());
  // Both first-run flags flip from their seeded values of 0 and 1. A stored 1 here is what the
  // first level load leaves after showing the tutorial, so a player who starts ahead does not get
  // it.
  EXPECT_EQ(SettingsStore::Global().GetInt("_FirstEnterLevel", -1), 1);
  EXPECT_EQ(SettingsStore::Global().GetInt("_FirstPlayOpeningAni", -1), 0);

  // More wins than levels, or fewer than none, change nothing.
  const std::string before = SavedList(data);
  // The list has four levels, so 5 is one past the end and -1 is below the smallest legal count of
  // 0.
  for (int bad : {5, -1}) {
    EXPECT_FALSE(StartFromProgress(*facade->mLevelSystem, bad, &error));
    EXPECT_NE(error.find("last level is 4"), std::string::npos) << error;
  }
  EXPECT_EQ(SavedList(data), before);
}

// The audio defaults are seeded as a group: a single key of the group suppresses the others, so
// only the 0.7 written here is found afterwards. The keys are set before Build() because the
// seeding happens there.
TEST_F(FacadeTest, AnyAudioKeyPresentMeansNoneIsWritten) {
  SettingsStore::Global().SetFloat("_BGVolume", 0.7f);
  SettingsStore::Global().SetInt("_FirstPlayOpeningAni", 0);
  Build();
  SettingsStore& store = SettingsStore::Global();
  EXPECT_FALSE(store.HasKey("_Volume"));
  EXPECT_FALSE(store.HasKey("_IsBgMusicOn"));
  EXPECT_FLOAT_EQ(store.GetFloat("_BGVolume"), 0.7f);
  EXPECT_EQ(store.GetInt("_FirstPlayOpeningAni"), 0);  // present keys are left alone
}

TEST_F(FacadeTest, StartUpLeavesOnlyTheHomePanelShownAndFindsEveryPanel) {
  Build();
  EXPECT_EQ(Ui().StackCount(), 1u);
  EXPECT_EQ(TopOfStack(), home);
  EXPECT_TRUE(Shown(home));
  // The element type is spelled out because the panels are of different classes, and a bare braced
  // list deduces a type only when all its elements have the same one.
  for (const BasePanel* p : std::initializer_list<const BasePanel*>{levelPanel, itemPanel, tipPanel, menu,
                                                                    adPanel, top, result, getItem, tutorial})
    EXPECT_FALSE(Shown(p)) << p->name();
  EXPECT_EQ(facade->TopPanel(), top);
  EXPECT_EQ(facade->LevelPanel(), levelPanel);
  EXPECT_EQ(facade->JieSuanPanel(), result);
  EXPECT_EQ(facade->GetItemPanel(), getItem);
  EXPECT_FALSE(Active(zz));  // the modal panels' exits hid it
  EXPECT_FALSE(Active(tutorial->animator.Get()));
  ASSERT_EQ(facade->GetlevelGoList().size(), 4u);
  EXPECT_EQ(LevelButton(0)->levelId, LevelAt(0)->Id);
  // Compares pointers: the button refers to the catalogue's own record and not to a copy, so a
  // later unlock is seen through both.
  EXPECT_EQ(LevelButton(0)->Record(), LevelAt(0));
  // Only level 1 is open in the default fixture, so the second button carries the lock picture and
  // the first the unlocked one.
  EXPECT_EQ(LevelButton(1)->mImage->sprite, levelPanel->LockImg);
  EXPECT_EQ(LevelButton(0)->mImage->sprite, levelPanel->UnLockImg);
  EXPECT_EQ(GameFacade::Instance(), facade);
}

TEST_F(FacadeTest, TestModePlaysThePlacedLevelWithTheInLevelPanels) {
  Build(/*isTest=*/true, "Level2");
  EXPECT_TRUE(dataFc->GetBooleanVariable("IsTest"));
  // The current level follows the level object placed in the scene; without one it would be the
  // first entry, as in a normal start.
  EXPECT_EQ(facade->GetCurrLevel(), LevelAt(1));
  EXPECT_FALSE(Active(top->LMove_Bt.Get()));
  EXPECT_TRUE(Active(top->RMove_Bt.Get()));
  EXPECT_EQ(dataFc->GetIntegerVariable("CurrScreenType"), 1);
  EXPECT_EQ(top->LevelNum_Text->text, "2");
  EXPECT_TRUE(Active(top->Zhong_Img.Get()));  // level 2 is timed
  // Checks order as well as membership: the same three panels come in another order here than
  // after a normal load, where ItemInventoryTab_Panel is first and Top_Panel last.
  EXPECT_EQ(DrainStack(), (std::vector<std::string>{"AD_Panel", "Top_Panel", "ItemInventoryTab_Panel"}));
  EXPECT_EQ(AdRequests(), 0);
}

// Test mode must leave no trace in the player's first-run state, and it must not reach the ad
// service even when a level is loaded and a result is shown.
TEST_F(FacadeTest, TestModeMakesNoTutorialAndNoAdCalls) {
  levels[1].unlock = true;
  Build(/*isTest=*/true, "Level1");
  facade->LoadLevel(LevelAt(0), false);
  EXPECT_EQ(Ui().TopPanel(), top);
  // The flag stays at its seeded 0, so a test run does not use up the tutorial that the first
  // normal level load shows.
  EXPECT_EQ(SettingsStore::Global().GetInt("_FirstEnterLevel"), 0);
  facade->ShowJieSuan_PanelInfo("win-d1_open");
  // One second is enough for the result panel, whose delay ends somewhere between 0.5 and 0.9
  // seconds, as the lose test below shows.
  Seconds(1);
  EXPECT_EQ(Ui().TopPanel(), result);
  EXPECT_EQ(AdRequests(), 0);
}

// The text is split at the dashes into name, value and type letter, and parts after the third are
// ignored. A text that cannot be applied leaves the variable as it was.
TEST_F(FacadeTest, SetDataFcVarParsesNameValueType) {
  Build();
  dataFc->AddVariable("Speed", VariableValue(0.0f));
  dataFc->AddVariable("Flag", VariableValue(false));
  dataFc->AddVariable("Door", VariableValue(false));
  // Each row gives the values of all three variables after its call, so a write to the wrong
  // variable shows up too.
  struct Case {
    const char* text;
    float speed;
    bool flag;
    bool door;
  } cases[] = {
      {"Speed-3-i", 3.0f, false, false},    // a whole number into a float variable
      {"Speed-2.5-f", 2.5f, false, false},  // a decimal
      {"Flag-2-b", 2.5f, false, false},     // neither 0 nor 1: nothing
      {"Door-1-b-extra", 2.5f, false, true}, {"Door-0-b", 2.5f, false, false},
      {"Speed-7-x", 2.5f, false, false},    // unknown type letter
      {"Speed-abc-i", 2.5f, false, false},  // not a number: logged, nothing
      {"a-b", 2.5f, false, false},
  };
  // The rows share one flowchart and depend on their order: Speed becomes 2.5 in the second row
  // and has to stay there through all later ones.
  for (const Case& c : cases) {
    facade->SetDataFCVar(c.text);
    EXPECT_FLOAT_EQ(dataFc->GetFloatVariable("Speed"), c.speed) << c.text;
    EXPECT_EQ(dataFc->GetBooleanVariable("Flag"), c.flag) << c.text;
    EXPECT_EQ(dataFc->GetBooleanVariable("Door"), c.door) << c.text;
  }
  // Only "a-b" falls short of three parts. "Speed-7-x" and "Speed-abc-i" have three and are turned
  // down by later checks, so the message appears once.
  EXPECT_EQ(log::Count("传入的字符，解析后总长度小于3"), 1);
}

TEST_F(FacadeTest, BlockStartExecutionStartsByNameOrSaysItIsMissing) {
  Build();
  // Drops what start-up logged, so the match below can only come from the call under test.
  log::ClearRecords();
  facade->BlockStartExecution("NoSuchBlock");
  EXPECT_TRUE(log::Contains("没找到BlockNoSuchBlock"));
  facade->BlockStartExecution("Volume_Changed");
  // A count of exactly 1 also shows that start-up did not run this block itself.
  EXPECT_EQ(dataFc->FindBlock("Volume_Changed")->ExecutionCount(), 1);
  EXPECT_EQ(facade->FindDataFCBlock("Volume_Changed"), dataFc->FindBlock("Volume_Changed"));
  EXPECT_EQ(facade->FindDataFCBlock("NoSuchBlock"), nullptr);
}

// Buttons and flowcharts reach the facade through method names held as text, so these calls go
// through the canvas object and not through the C++ interface.
TEST_F(FacadeTest, SendMessageReachesTheOperationsByName) {
  Build();
  EXPECT_EQ(canvas->SendMessage("OpenMenu"), 1);
  EXPECT_EQ(TopOfStack(), menu);
  canvas->SendMessage("CloseTopPanel");
  EXPECT_EQ(TopOfStack(), home);
  canvas->SendMessage("SetDataFCVar", "Volume-0.75-f");
  EXPECT_FLOAT_EQ(dataFc->GetFloatVariable("Volume"), 0.75f);
  // These are only looked up, not called. A name missing from the type's registration would still
  // compile and fail only when a message is sent.
  for (const char* m : {"ShowJieSuan_PanelInfo", "StoreItem", "ChangeBGAC", "BlockStartExecution",
                        "LoadNextLevel", "ResetCurrLevel", "GoHomePanel"})
    EXPECT_NE(facade->Type()->FindMethod(m), nullptr) << m;
}

TEST_F(FacadeTest, FirstLevelLoadOfAnInstallationShowsTheTutorialOnce) {
  Build();
  // The seeded _FirstEnterLevel is 0, which makes this load put the tutorial over the level's
  // panels and then store 1.
  facade->LoadLevel(LevelAt(0), true);
  EXPECT_EQ(TopOfStack(), tutorial);
  EXPECT_TRUE(Active(zz));
  EXPECT_EQ(SettingsStore::Global().GetInt("_FirstEnterLevel"), 1);
  EXPECT_EQ(AdRequests(), 2);  // banner shown, cube loaded
  tutorial->OnClickClose_Bt();
  EXPECT_FALSE(Active(zz));

  // The flag is 1 by now, so the same level loads again without the tutorial and the top panel
  // ends up uppermost.
  facade->ResetCurrLevel();
  EXPECT_EQ(TopOfStack(), top);
  EXPECT_EQ(DrainStack(), (std::vector<std::string>{"ItemInventoryTab_Panel", "AD_Panel", "Top_Panel"}));
}

TEST_F(FacadeTest, TutorialIsNotShownAgainInALaterRun) {
  // Stands for an earlier run that has already shown the tutorial; start-up has to leave the
  // existing key alone.
  SettingsStore::Global().SetInt("_FirstEnterLevel", 1);
  Build();
  facade->LoadLevel(LevelAt(0), true);
  EXPECT_EQ(TopOfStack(), top);
}

TEST_F(FacadeTest, LoadingALockedLevelOnlyRecordsTheLastLevel) {
  Build();
  // Set to a value no level has, so the change to 1 is visible. LoadLevel notes the id of the
  // level being left, level 1, before it turns the locked level 3 down.
  facade->lastLevelId = 0;
  facade->LoadLevel(LevelAt(2), false);
  EXPECT_EQ(facade->lastLevelId, 1);
  EXPECT_EQ(TopOfStack(), home);
  EXPECT_EQ(LevelObject("Level3"), nullptr);
  EXPECT_EQ(facade->GetCurrLevel(), LevelAt(0));
}

TEST_F(FacadeTest, ResetLeavesOneInstanceNamedWithoutClone) {
  // With the flag at 1 no tutorial comes between the load and the reset.
  SettingsStore::Global().SetInt("_FirstEnterLevel", 1);
  Build();
  facade->LoadLevel(LevelAt(0), false);
  facade->ResetCurrLevel();
  Frames(1);  // the replaced instance goes at the end of the frame
  EXPECT_EQ(scene.FindAllWithTag("Level").size(), 1u);
  ASSERT_NE(LevelObject("Level1"), nullptr);
  EXPECT_EQ(LevelObject("Level1(Clone)"), nullptr);
}

// The cases run in order on one scene, and what a size type does not set carries over from the
// case before. Type 0 thus still shows the 4.275 written by type 2, and 9 keeps everything that
// type 4 left.
TEST_F(FacadeTest, SizeTypesPlaceTheCameraAndSetTheScreenVariables) {
  Build();
  struct Case {
    int sizeType;
    bool right;
    float cameraX;
    float rMoveX;  // CamareRMove x afterwards
    int screenType;
  } cases[] = {
      {1, true, -3.75f, 3.75f, 1},  {2, true, -4.275f, 4.275f, 2},
      {0, false, 0.0f, 4.275f, 0},                                 // 0: unchanged
      {3, true, -3.75f, 3.75f, 3},  {4, true, -4.275f, 3.75f, 4},  // 4: common targets, full camera
      {9, true, -4.275f, 3.75f, 4},                                // outside 0..4: all unchanged
  };
  // Works on a copy, so changing SizeType leaves the catalogue's record untouched.
  Level level = *LevelAt(0);
  for (const Case& c : cases) {
    level.SizeType = c.sizeType;
    // A value that no case expects, so the return to 1 is proven anew in each round.
    dataFc->SetIntegerVariable("CurrScreen", 7);
    facade->SetLevelInitData(&level);
    EXPECT_EQ(Active(top->RMove_Bt.Get()), c.right) << c.sizeType;
    EXPECT_FLOAT_EQ(camera->transform()->position().x, c.cameraX) << c.sizeType;
    EXPECT_FLOAT_EQ(dataFc->GetVector3Variable("CamareRMove").x, c.rMoveX) << c.sizeType;
    EXPECT_EQ(dataFc->GetIntegerVariable("CurrScreenType"), c.screenType) << c.sizeType;
    EXPECT_EQ(dataFc->GetIntegerVariable("CurrScreen"), 1) << c.sizeType;
  }
  EXPECT_FLOAT_EQ(camera->transform()->position().y, -0.98f);
  EXPECT_FLOAT_EQ(dataFc->GetVector3Variable("CamareR2Move").x, 11.25f);
  EXPECT_FLOAT_EQ(dataFc->GetVector3Variable("CamareLMove").x, -3.75f);
}

TEST_F(FacadeTest, LevelLoadSetsTheClockAndTheBadge) {
  SettingsStore::Global().SetInt("_FirstEnterLevel", 1);
  levels[1].unlock = levels[3].unlock = true;
  // Start-up reads the hints, so the file has to be written before Build(). Its only entry belongs
  // to level 4 and is locked.
  Write(res / "Jsons" / "TextTip.json", R"([{"Id":4,"Level":4,"UnLock":false}])");
  Build();
  // Turned away from zero first, otherwise the check for 0 after the load would pass even if
  // nothing were reset.
  top->Zhen_Img->transform()->SetLocalEulerAngles({0, 0, 90});
  facade->LoadLevel(LevelAt(1), false);  // timed
  EXPECT_TRUE(Active(top->Zhong_Img.Get()));
  EXPECT_FLOAT_EQ(top->Zhen_Img->transform()->localEulerAngles().z, 0);
  EXPECT_FALSE(Active(top->LMove_Bt.Get()));
  EXPECT_EQ(top->LevelNum_Text->text, "2");
  EXPECT_TRUE(Active(top->LevelNum_Text->transform()->parent()->gameObject()));

  facade->LoadLevel(LevelAt(3), false);  // the last level: no badge
  EXPECT_FALSE(Active(top->Zhong_Img.Get()));
  EXPECT_FALSE(Active(top->LevelNum_Text->transform()->parent()->gameObject()));
  // Level 4's text hint is locked: the hint button shows the no-hint look.
  ASSERT_TRUE(top->TiShi_Bt->sprite);
  EXPECT_EQ(top->TiShi_Bt->sprite->Name(), "wutishi");
}

// The outcome comes before the dash and the second picture's name after it: "lose-d1_fail" gives
// "gameover" and "d1_fail". The panel itself opens only after a delay, while the blockers go up at
// once.
TEST_F(FacadeTest, LoseShowsGameOverAfterTheDelayAndSavesNothing) {
  Build();
  const std::string saved = SavedList(data);
  facade->ShowJieSuan_PanelInfo("lose-d1_fail");
  EXPECT_TRUE(Active(zz));
  EXPECT_TRUE(Active(uiZz));
  Seconds(0.5f);
  EXPECT_EQ(TopOfStack(), home);  // still waiting
  // Makes 0.9 seconds in total, so the delay has to end after 0.5 and no later than 0.9.
  Seconds(0.4f);
  EXPECT_EQ(TopOfStack(), result);
  EXPECT_TRUE(facade->isLose);
  EXPECT_EQ(SpriteName(result->Result_Img1), "gameover");
  EXPECT_EQ(SpriteName(result->Result_Img2), "d1_fail");
  EXPECT_FALSE(Active(result->NextStage_Bt.Get()));
  EXPECT_TRUE(Active(result->ResetLevel_Bt.Get()));
  EXPECT_TRUE(Active(result->ZhuYe_Bt.Get()));
  EXPECT_FALSE(LevelAt(1)->UnLock);
  EXPECT_EQ(SavedList(data), saved);
  EXPECT_TRUE(Active(zz));  // the blockers stay up until the next load
}

TEST_F(FacadeTest, FirstWinUnlocksTheNextLevelAndSaves) {
  Build();
  // Hidden beforehand, so the check below proves that a win shows the button again.
  result->NextStage_Bt->gameObject()->SetActive(false);
  facade->ShowJieSuan_PanelInfo("win-d1_open");
  Seconds(1);
  EXPECT_EQ(SpriteName(result->Result_Img1), "clear");
  EXPECT_EQ(SpriteName(result->Result_Img2), "d1_open");
  EXPECT_TRUE(Active(result->NextStage_Bt.Get()));
  EXPECT_TRUE(LevelAt(0)->Pass);
  EXPECT_TRUE(LevelAt(1)->UnLock);
  EXPECT_TRUE(LevelButton(1)->ShownUnlocked());
  auto saved = ParseLevelList(SavedList(data));
  ASSERT_TRUE(saved);
  EXPECT_TRUE((*saved)[1].UnLock);
}

TEST_F(FacadeTest, WinOnALevelThatUsedItsUnlockSavesNothing) {
  // Level 1 starts out already won with its unlock spent, so another win has nothing to change in
  // the records.
  levels[0] = {0, false, true, true, true};
  levels[1].unlock = true;
  Build();
  // Start-up has written this file. With it gone, a save of even identical content would be
  // noticed because the file would come back.
  fs::remove(data / "Level.json");
  facade->ShowJieSuan_PanelInfo("win-d1_open");
  Seconds(1);
  EXPECT_TRUE(Active(result->NextStage_Bt.Get()));
  EXPECT_TRUE(Active(result->ResetLevel_Bt.Get()));
  EXPECT_FALSE(fs::exists(data / "Level.json"));
  EXPECT_FALSE(LevelAt(2)->UnLock);
}

TEST_F(FacadeTest, WinOnTheLastLevelHidesNextAndSavesThePass) {
  for (TestLevel& l : levels) l.unlock = true;
  Build();
  // Makes the last level current without loading its object, since the result handling works from
  // the current level's record.
  facade->mLevelSystem->SetCurrLevel(LevelAt(3));
  facade->ShowJieSuan_PanelInfo("win-d1_open");
  Seconds(1);
  EXPECT_FALSE(Active(result->NextStage_Bt.Get()));
  auto saved = ParseLevelList(SavedList(data));
  ASSERT_TRUE(saved);
  EXPECT_TRUE((*saved)[3].Pass);
  // There was no next level to open, so the unlock stays unspent and a longer list in a later
  // version can still make use of this win.
  EXPECT_FALSE((*saved)[3].UsedUnLockNewLv);
}

// Text that is neither "win" nor "lose" leaves isLose as it was, and the panel is drawn from that
// flag. The flag starts as false, so the first "draw" shows "clear"; after a loss the same text
// shows "gameover".
TEST_F(FacadeTest, AnUnknownOutcomeRepeatsThePreviousOne) {
  levels[1].unlock = levels[2].unlock = true;
  Build();
  facade->ShowJieSuan_PanelInfo("draw-d1_open");  // before any result: a win
  Seconds(1);
  EXPECT_EQ(SpriteName(result->Result_Img1), "clear");
  facade->ShowJieSuan_PanelInfo("lose-d1_fail");
  Seconds(1);
  facade->ShowJieSuan_PanelInfo("draw-d1_open");
  Seconds(1);
  EXPECT_EQ(SpriteName(result->Result_Img1), "gameover");
  EXPECT_TRUE(facade->isLose);
}

TEST_F(FacadeTest, MalformedResultAndItemTextsAreReportedAndIgnored) {
  Build();
  // Without a dash there is no picture part, so the call ends before the blockers go up or a delay
  // starts.
  facade->ShowJieSuan_PanelInfo("win");
  Seconds(1);
  EXPECT_EQ(TopOfStack(), home);
  EXPECT_FALSE(Active(zz));
  EXPECT_TRUE(log::Contains("needs an outcome and a picture"));

  facade->StoreItem("abc");
  // "abc" is not a number and is dropped, so 12 has to be the only id in the bar.
  facade->StoreItem("12");
  EXPECT_EQ(bar->StoredIds(), std::vector<int>{12});
  EXPECT_TRUE(log::Contains("inventory: store item 12"));
}

TEST_F(FacadeTest, NextLevelLoadsTheFollowingEntry) {
  SettingsStore::Global().SetInt("_FirstEnterLevel", 1);
  levels[1].unlock = true;
  Build();
  facade->LoadLevel(LevelAt(0), false);
  facade->LoadNextLevel();
  // The replaced level object is destroyed at the end of the frame, so Level1 can be looked up
  // until then.
  Frames(1);
  EXPECT_EQ(facade->GetCurrLevel(), LevelAt(1));
  EXPECT_EQ(facade->lastLevelId, 1);
  EXPECT_NE(LevelObject("Level2"), nullptr);
  EXPECT_EQ(LevelObject("Level1"), nullptr);
}

TEST_F(FacadeTest, BlockersFreezeTheHeldItemsSlot) {
  Build();
  GameObject* slotObject = Ui("Slot0", itemPanel->transform());
  Slot* slot = slotObject->AddComponent<Slot>();
  GameObject* view = Ui("Item", slotObject->transform());
  // The bar is given only the item's view. The slot has to be reached through the hierarchy, where
  // the view is a child of the slot object.
  bar->CurrSlotUiItem = view->AddComponent<UIItem>();
  facade->ShowZzScence();
  EXPECT_FALSE(slot->IsEndDrag);  // nothing held
  // A slot is frozen only while an item is picked up; the call before this line shows that a set
  // CurrSlotUiItem alone is not enough.
  inventory->isPickedItem = true;
  facade->ShowZzScence();
  EXPECT_TRUE(slot->IsEndDrag);
  facade->HideZzScence();
  EXPECT_FALSE(slot->IsEndDrag);
  EXPECT_FALSE(Active(zz));
  EXPECT_FALSE(Active(uiZz));
}

}  // namespace
}  // namespace lk::game::test
