// The hint lists on disk (first run, saved copies, damage, short saves, failed writes), unlocking, the hint
// panel's view choice, its paging and countdown, and the top-bar hint button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"
#include "game/localization/lt_localization.h"
#include "support/game_scene.h"

namespace lk::game::test {
namespace {

constexpr const char* kTextList = R"([
  {"Id": 1, "Level": 1, "TipImg": "", "UnLock": false},
  {"Id": 2, "Level": 2, "TipImg": "", "UnLock": false},
  {"Id": 4, "Level": 4, "TipImg": "", "UnLock": false}
])";
constexpr const char* kAnswerList = R"([
  {"Id": 11, "Level": 1, "TipImg": "a1", "UnLock": false},
  {"Id": 12, "Level": 1, "TipImg": "a2", "UnLock": false},
  {"Id": 13, "Level": 1, "TipImg": "a3", "UnLock": false},
  {"Id": 21, "Level": 2, "TipImg": "b1", "UnLock": false}
])";

class HintsTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    SettingsStore::Global().SetInt("_FirstEnterLevel", 1);
    Write(res / "Jsons" / "TextTip.json", kTextList);
    Write(res / "Jsons" / "AnswerTip.json", kAnswerList);
    LTLocalization::ResetInstance();
    LTLocalization::ManualSetLanguage(Language::English);
    LTLocalization::Instance().ReadDataFrom(
        "KEY,CN,EN,JP,KR\nt1,灯,Find the light.,光,빛\n11,一,One,一,일\n");
  }
  void TearDown() override {
    LTLocalization::ResetInstance();
    GameSceneTest::TearDown();
  }
  std::string Saved(const char* name) { return ReadTextFile((data / name).string()).value_or(""); }
  static nlohmann::json Json(const std::string& text) { return nlohmann::json::parse(text); }
  static bool Shown(const CanvasGroup* g) { return g && g->alpha == 1 && g->blocksRaycasts; }
  using GameSceneTest::Shown;
  /// The views of a level that are active, in order, by caption.
  std::vector<std::string> ActiveCaptions() {
    std::vector<std::string> out;
    for (const auto& ref : tips->AnwserTipEventList)
      if (ref.Get() && ref->gameObject()->activeSelf())
        out.push_back(ref->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text);
    return out;
  }
  float GridX() { return tipPanel->ChangTip_Grid->anchoredPosition().x; }
};

TEST_F(HintsTest, FirstRunCopiesTheResourceListsAndLaterRunsReadTheSavedCopies) {
  Build();
  EXPECT_EQ(Saved("TextTip.json"), kTextList);
  EXPECT_EQ(Saved("AnswerTip.json"), kAnswerList);
  ASSERT_EQ(tips->TextTips.size(), 3u);
  ASSERT_EQ(tips->AnwserTips.size(), 4u);
  EXPECT_EQ(tips->AnwserTips[1]->ToString(), "Id: 12, Level: 1, SpritePath: a2, UnLock:False");
  EXPECT_EQ(tips->AnwserTipEventList.size(), 4u);
  EXPECT_EQ(tips->FindTipById(21), tips->AnwserTips[3]);
  EXPECT_EQ(tips->FindTipById(99), nullptr);

  // A saved copy wins over the resource list, with or without a byte-order mark; absent keys default.
  TipFile file(TipMgr::kTextResource, TipMgr::kTextSaveName);
  Write(data / "TextTip.json", std::string(kUtf8Bom) + R"([{"Id":7,"Level":3,"UnLock":true},{"Level":2}])");
  Write(res / "Jsons" / "TextTip.json", R"([{"Id":7,"Level":3},{"Id":8,"Level":2},{"Id":9,"Level":1}])");
  TipList loaded = file.Load();
  ASSERT_EQ(loaded.size(), 3u);  // the saved two, completed by the resource list's third
  EXPECT_TRUE(loaded[0]->UnLock);
  EXPECT_EQ(loaded[1]->Id, 0);
  EXPECT_EQ(loaded[1]->TipImg, "");
  EXPECT_EQ(loaded[2]->Id, 9);
}

TEST_F(HintsTest, DamagedSavedListsFallBackToTheBackupThenToTheResourceList) {
  TipFile file(TipMgr::kAnswerResource, TipMgr::kAnswerSaveName);
  ASSERT_EQ(file.Load().size(), 4u);  // first run writes the copy
  TipList tips1 = file.Load();
  tips1[0]->UnLock = true;
  ASSERT_TRUE(file.Save(tips1));  // the first copy becomes the backup
  tips1[1]->UnLock = true;
  ASSERT_TRUE(file.Save(tips1));

  Write(data / "AnswerTip.json", "[{\"Id\": 11, \"UnLock\": tru");  // torn
  log::ClearRecords();
  TipList fromBackup = file.Load();
  ASSERT_EQ(fromBackup.size(), 4u);
  EXPECT_TRUE(fromBackup[0]->UnLock);  // the backup's unlock survives
  EXPECT_TRUE(log::Contains("damaged file"));
  bool keptAside = false;
  for (const auto& e : fs::directory_iterator(data))
    keptAside = keptAside || e.path().filename().string().rfind("AnswerTip.json.damaged-", 0) == 0;
  EXPECT_TRUE(keptAside);
  EXPECT_TRUE(ParseTipList(Saved("AnswerTip.json"), nullptr).has_value());  // rewritten from the backup

  // Both copies damaged, or the wrong shape: the resource list, and the game runs on.
  Write(data / "AnswerTip.json", R"({"Id": 11})");
  Write(data / "AnswerTip.json.bak", R"([{"Id": "eleven"}])");
  TipList fromResources = file.Load();
  ASSERT_EQ(fromResources.size(), 4u);
  EXPECT_FALSE(fromResources[0]->UnLock);
  EXPECT_EQ(Saved("AnswerTip.json"), kAnswerList);
}

TEST_F(HintsTest, UnlockOpensEveryHintOfTheLevelOnlyAndSavesItsFile) {
  Build();
  tips->UpdateAnwserTipInfo(1);
  const nlohmann::json saved = Json(Saved("AnswerTip.json"));
  ASSERT_EQ(saved.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(saved[i]["UnLock"].get<bool>()) << i;
  EXPECT_FALSE(saved[3]["UnLock"].get<bool>());
  EXPECT_EQ(saved[0].dump(), R"({"Id":11,"Level":1,"TipImg":"a1","UnLock":true})");
  EXPECT_EQ(Saved("TextTip.json"), kTextList);  // the other kind is untouched
  for (const auto& view : tips->AnwserTipEventList) EXPECT_EQ(view->Tip->UnLock, view->Tip->Level == 1);

  tips->UpdateTextTipInfo(2);
  const nlohmann::json text = Json(Saved("TextTip.json"));
  EXPECT_FALSE(text[0]["UnLock"].get<bool>());
  EXPECT_TRUE(text[1]["UnLock"].get<bool>());
}

TEST_F(HintsTest, AFailedWriteKeepsTheUnlockForTheRunAndReportsIt) {
  Build();
  // The data folder is replaced by a plain file: no write into it can succeed.
  fs::remove_all(data);
  Write(data, "not a folder");
  log::ClearRecords();
  tips->UpdateTextTipInfo(1);
  EXPECT_TRUE(tips->TextTips[0]->UnLock);
  EXPECT_TRUE(log::Contains("hint unlocks not saved"));
  tips->OnClickTipBtn(false);
  EXPECT_TRUE(Shown(tipPanel->TextTip_Panel.Get()));
  fs::remove(data);
  fs::create_directories(data);
}

TEST_F(HintsTest, TheHintButtonPicksTheOfferTheTextOrTheAnswersByWhatIsUnlocked) {
  Build();
  // Text hint locked: the offer view, even with the answers already unlocked.
  tips->UpdateAnwserTipInfo(1);
  tips->OnClickTipBtn(false);
  EXPECT_TRUE(Shown(tipPanel->Mall_Panel.Get()));
  EXPECT_FALSE(Shown(tipPanel->TextTip_Panel.Get()));
  EXPECT_FALSE(Shown(tipPanel->AnwserTip_Panel.Get()));

  // Text unlocked: the text view with the text of the key t1, and the check-answer button.
  tips->UpdateTextTipInfo(1);
  tips->OnClickTipBtn(false);
  EXPECT_FALSE(Shown(tipPanel->Mall_Panel.Get()));
  EXPECT_TRUE(Shown(tipPanel->TextTip_Panel.Get()));
  EXPECT_EQ(tipPanel->TextTip_Text->text, "Find the light.");
  EXPECT_FALSE(Active(tipPanel->GetAnswerTip_Bt.Get()));
  EXPECT_TRUE(Active(tipPanel->CheckAnswerTipBt.Get()));

  // The answers: exactly this level's pictures, captioned by the texts of their ids (a missing key says so).
  tips->OnClickCheckAnwserTipBtn();
  EXPECT_TRUE(Shown(tipPanel->AnwserTip_Panel.Get()));
  EXPECT_FALSE(Shown(tipPanel->TextTip_Panel.Get()));
  EXPECT_EQ(ActiveCaptions(), (std::vector<std::string>{"One", "[NoDefine]12", "[NoDefine]13"}));
  EXPECT_FALSE(Active(tipPanel->Xts_yw_Img.Get()));

  // Level 2: text unlocked, answers locked: the answer offer stays; asking for the answers shows the text.
  levels[1].unlock = true;
  facade->mLevelSystem->Levels()[1]->UnLock = true;
  facade->LoadLevel(LevelAt(1), false);
  tips->UpdateTextTipInfo(2);
  tips->OnClickTipBtn(false);
  EXPECT_TRUE(Active(tipPanel->GetAnswerTip_Bt.Get()));
  EXPECT_FALSE(Active(tipPanel->CheckAnswerTipBt.Get()));
  tips->OnClickCheckAnwserTipBtn();
  EXPECT_TRUE(Shown(tipPanel->TextTip_Panel.Get()));
  EXPECT_TRUE(ActiveCaptions().empty());

  // Closing the panel hides every view.
  tipPanel->OnExit();
  EXPECT_FALSE(Shown(tipPanel->Mall_Panel.Get()) || Shown(tipPanel->TextTip_Panel.Get()) ||
               Shown(tipPanel->AnwserTip_Panel.Get()));
}

TEST_F(HintsTest, AnAnswerRewardOverTheOfferShowsBothViews) {
  Build();
  tips->OnClickTipBtn(false);
  ASSERT_TRUE(Shown(tipPanel->Mall_Panel.Get()));
  tips->UpdateAnwserTipInfo(1);
  tips->OnClickCheckAnwserTipBtn();
  EXPECT_TRUE(Shown(tipPanel->Mall_Panel.Get()));
  EXPECT_TRUE(Shown(tipPanel->AnwserTip_Panel.Get()));
}

TEST_F(HintsTest, PagingStepsOnePageWidthAndGapAndTheButtonsBoundIt) {
  Build();
  facade->LoadLevel(LevelAt(0), false);  // the first load of the run counts its pages too
  EXPECT_EQ(tipPanel->MaxPageNum, 3);
  EXPECT_TRUE(Active(tipPanel->TiShi_Right_Bt.Get()));
  EXPECT_FALSE(Active(tipPanel->TiShi_Left_Bt.Get()));

  struct Step {
    bool right;
    int page;
    bool left, rightShown;
    float x;
  };
  const Step steps[] = {{true, 2, true, true, -640},
                        {true, 3, true, false, -1280},
                        {false, 2, true, true, -640},
                        {false, 1, false, true, 0}};
  for (const Step& s : steps) {
    s.right ? tipPanel->OnClickRight_Bt() : tipPanel->OnClickLeft_Bt();
    EXPECT_EQ(tipPanel->CurrPageNum, s.page);
    EXPECT_EQ(Active(tipPanel->TiShi_Left_Bt.Get()), s.left) << s.page;
    EXPECT_EQ(Active(tipPanel->TiShi_Right_Bt.Get()), s.rightShown) << s.page;
    EXPECT_FLOAT_EQ(GridX(), s.x);
  }

  // A retry keeps the page; another level starts over (one page: no right button).
  tipPanel->OnClickRight_Bt();
  facade->LoadLevel(LevelAt(0), false);
  EXPECT_EQ(tipPanel->CurrPageNum, 2);
  EXPECT_FLOAT_EQ(GridX(), -640);
  facade->mLevelSystem->Levels()[1]->UnLock = true;
  facade->LoadLevel(LevelAt(1), false);
  EXPECT_EQ(tipPanel->MaxPageNum, 1);
  EXPECT_EQ(tipPanel->CurrPageNum, 1);
  EXPECT_FLOAT_EQ(GridX(), 0);
  EXPECT_FALSE(Active(tipPanel->TiShi_Right_Bt.Get()));
}

TEST_F(HintsTest, TheCountdownStepsOncePerSecondAndFreesTheVideoButtonAtZero) {
  Build();
  EXPECT_EQ(TiShi_Mall_Panel::FormatWaitTime(119), "01:59");
  EXPECT_EQ(TiShi_Mall_Panel::FormatWaitTime(0), "00:00");
  EXPECT_EQ(TiShi_Mall_Panel::FormatWaitTime(600), "10:00");
  tipPanel->AdWaiteTime_Text->text = "02:00";
  tipPanel->GetTextTip_Bt->interactable = false;
  tipPanel->VideoAdWaitTime = 120;
  std::vector<std::string> texts;
  for (int i = 0; i < 6; ++i) {
    tipPanel->CountdownStep(0.4f);
    texts.push_back(tipPanel->AdWaiteTime_Text->text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"02:00", "02:00", "01:59", "01:59", "01:59", "01:58"}));
  tipPanel->VideoAdWaitTime = 1;
  tipPanel->CountdownStep(1.0f);
  EXPECT_TRUE(tipPanel->GetTextTip_Bt->interactable);
  EXPECT_TRUE(tipPanel->IsCanShowADBt);
}

TEST_F(HintsTest, TheTopBarButtonFollowsTheTextHint) {
  Build();
  facade->LoadLevel(LevelAt(0), false);
  ASSERT_TRUE(top->TiShi_Bt->sprite);
  EXPECT_EQ(top->TiShi_Bt->sprite->Name(), "wutishi");
  EXPECT_EQ(top->TiShi_Bt->rectTransform()->anchoredPosition().x, 40);
  tips->UpdateTextTipInfo(1);
  tips->ChangeTiShi_Bt();
  EXPECT_EQ(top->TiShi_Bt->sprite->Name(), "youtishi");
  EXPECT_EQ(top->TiShi_Bt->rectTransform()->anchoredPosition().x, 60);
  // Level 3 has no text hint: the button keeps its look.
  facade->mLevelSystem->Levels()[2]->UnLock = true;
  facade->LoadLevel(LevelAt(2), false);
  EXPECT_EQ(top->TiShi_Bt->sprite->Name(), "youtishi");
}

}  // namespace
}  // namespace lk::game::test
