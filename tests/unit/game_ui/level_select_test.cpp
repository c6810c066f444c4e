/*
 * Drives the level choice screen on the built game scene by calling button handlers, then reads
 * back faces, markers, listeners and the strip's position. The fixture leaves the level panel on
 * top of the stack, so a test can start tapping at once. A first tap selects a level and puts its
 * number on the key picture; a second tap on the same button, or a press on the key picture,
 * starts it. The last test follows the asset side of those two taps, from background decoding to
 * the pixels being taken.
 */
#include <gtest/gtest.h>

#include <thread>

#include "support/game_scene.h"

namespace lk::game::test {
namespace {

class LevelSelectTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // The setting and the unlock flag go in before Build, so whatever the panels read while being
    // set up already has these values.
    SettingsStore::Global().SetInt("_FirstEnterLevel", 1);
    levels[1].unlock = true;  // levels 1 and 2 playable, 3 and 4 locked
    Build();
    home->OnClickStartBtn();
  }
  bool Selected(size_t i) { return LevelButton(i)->level_Selected_Img->activeSelf(); }
  // Selecting a level hides its marker and moving on to another brings it back. Starting the
  // selected level leaves both pictures hidden.
  bool Marker(size_t i) { return LevelButton(i)->level_Unlock->activeSelf(); }
  Image* Key() { return levelPanel->KeySprite_Img.Get(); }
  Button* KeyButton() { return Key()->gameObject()->GetComponent<Button>(); }
};

TEST_F(LevelSelectTest, FacesShowTheLockState) {
  EXPECT_EQ(TopOfStack(), levelPanel);
  for (size_t i = 0; i < 4; ++i) {
    LevelEvent* b = LevelButton(i);
    const bool unlocked = i < 2;
    EXPECT_EQ(b->mImage->sprite, unlocked ? levelPanel->UnLockImg : levelPanel->LockImg) << i;
    EXPECT_EQ(b->mImage->raycastTarget, unlocked) << i;  // a locked face does not even take the tap
    EXPECT_EQ(b->level_SelectedNum_Img->activeSelf(), unlocked) << i;
    EXPECT_EQ(b->level_HideNum_Img->activeSelf(), !unlocked) << i;
  }
}

TEST_F(LevelSelectTest, TapAThenBMovesTheSelectionAndTheKeyPictureStartsB) {
  LevelButton(0)->OnClickLevelBt();
  EXPECT_TRUE(Selected(0));
  EXPECT_FALSE(Marker(0));
  EXPECT_EQ(Key()->sprite->Name(), "1");

  LevelButton(1)->OnClickLevelBt();
  EXPECT_TRUE(Selected(1));
  EXPECT_FALSE(Selected(0));
  EXPECT_TRUE(Marker(0));
  EXPECT_FALSE(Marker(1));
  // firstClick decides what the next tap does: true selects, false starts. Moving the selection
  // has to set it back, or one later tap on level 1 would start it at once.
  EXPECT_TRUE(LevelButton(0)->firstClick);
  EXPECT_FALSE(LevelButton(1)->firstClick);
  EXPECT_EQ(Key()->sprite->Name(), "2");
  // One listener, not two: the action added when level 1 was selected must be gone, or the press
  // below would run it as well.
  EXPECT_EQ(KeyButton()->ListenerCount(), 1);

  KeyButton()->Press();
  EXPECT_EQ(facade->GetCurrLevel(), LevelAt(1));
  EXPECT_EQ(TopOfStack(), top);
  EXPECT_NE(LevelObject("Level2"), nullptr);
}

// Here the button to deselect stands after the tapped one, so a pass over the list that stopped at
// the tapped button would fail.
TEST_F(LevelSelectTest, TappingASelectionThatComesLaterInTheListMovesIt) {
  LevelButton(1)->OnClickLevelBt();
  LevelButton(0)->OnClickLevelBt();
  EXPECT_TRUE(Selected(0));
  EXPECT_FALSE(Selected(1));
  EXPECT_TRUE(LevelButton(1)->firstClick);
  EXPECT_FALSE(LevelButton(0)->firstClick);
  EXPECT_EQ(Key()->sprite->Name(), "1");
}

TEST_F(LevelSelectTest, TapTwiceStartsTheLevelAndRestoresTheKeyPicture) {
  const std::shared_ptr<Sprite> scenePicture = Key()->sprite;
  // Scaled up on purpose, so that the 1 checked at the end shows a reset and not an untouched
  // value.
  LevelButton(0)->transform()->SetLocalScale({1.2f, 1.2f, 1});
  LevelButton(0)->OnClickLevelBt();
  LevelButton(0)->OnClickLevelBt();
  EXPECT_EQ(facade->GetCurrLevel(), LevelAt(0));
  EXPECT_NE(LevelObject("Level1"), nullptr);
  EXPECT_EQ(Key()->sprite, scenePicture);
  EXPECT_EQ(KeyButton()->ListenerCount(), 0);
  EXPECT_TRUE(LevelButton(0)->firstClick);
  EXPECT_FALSE(Selected(0));
  EXPECT_FALSE(Marker(0));
  EXPECT_FLOAT_EQ(LevelButton(0)->transform()->localScale().x, 1);
}

TEST_F(LevelSelectTest, LockedButtonsIgnoreTaps) {
  LevelButton(0)->OnClickLevelBt();
  // Index 2 is level 3, which is locked. The tap must leave the earlier selection and its key
  // picture as they are.
  LevelButton(2)->OnClickLevelBt();
  EXPECT_TRUE(Selected(0));
  EXPECT_FALSE(Selected(2));
  EXPECT_TRUE(LevelButton(2)->firstClick);
  EXPECT_EQ(Key()->sprite->Name(), "1");
  EXPECT_EQ(TopOfStack(), levelPanel);
}

TEST_F(LevelSelectTest, KeyPictureWithoutActionTakesNoTap) {
  // A listener is added first, so the count of 0 shows that a null action clears what was there.
  // The picture still changes, to "3".
  KeyButton()->AddListener([] {});
  levelPanel->SetKeySprite_Data(*LevelAt(2), nullptr);
  EXPECT_EQ(KeyButton()->ListenerCount(), 0);
  EXPECT_EQ(Key()->sprite->Name(), "3");
}

TEST_F(LevelSelectTest, ArrowsPageTheStripAndRestWhileItMoves) {
  Transform* strip = levelPanel->ChangLevel_Grid->transform();
  Image* left = levelPanel->LeftPage_Bt->gameObject()->GetComponent<Image>();
  Image* right = levelPanel->RightPage_Bt->gameObject()->GetComponent<Image>();
  const float x0 = strip->localPosition().x;

  levelPanel->RightPage_Bt->Press();
  EXPECT_EQ(levelPanel->CurrPageNum, 2);
  EXPECT_EQ(levelPanel->PageNum->text, "2");
  EXPECT_FALSE(Active(levelPanel->RightPage_Bt.Get()));  // the last page
  EXPECT_TRUE(Active(levelPanel->LeftPage_Bt.Get()));
  Frames(2);
  // During the slide both arrow images stop taking taps, so a second slide cannot be started by a
  // tap halfway. After it the strip rests exactly 640 further left.
  EXPECT_FALSE(left->raycastTarget);
  EXPECT_FALSE(right->raycastTarget);
  Seconds(0.25f);
  EXPECT_TRUE(left->raycastTarget);
  EXPECT_TRUE(right->raycastTarget);
  EXPECT_FLOAT_EQ(strip->localPosition().x, x0 - 640);

  levelPanel->LeftPage_Bt->Press();
  Seconds(0.25f);
  EXPECT_EQ(levelPanel->CurrPageNum, 1);
  EXPECT_FALSE(Active(levelPanel->LeftPage_Bt.Get()));
  EXPECT_TRUE(Active(levelPanel->RightPage_Bt.Get()));
  EXPECT_FLOAT_EQ(strip->localPosition().x, x0);
  // The message reaches the handler although the left arrow is hidden, so the handler itself has
  // to hold the lower bound.
  levelPanel->gameObject()->SendMessage("OnClickLeftPageBtn");  // already on page 1: nothing
  Seconds(0.25f);
  EXPECT_EQ(levelPanel->CurrPageNum, 1);
  EXPECT_FLOAT_EQ(strip->localPosition().x, x0);

  // The page survives leaving and entering the panel.
  levelPanel->RightPage_Bt->Press();
  Seconds(0.25f);
  Ui().PopPanel();
  Ui().PushPanel(UIPanelType::Level_Panel);
  EXPECT_EQ(levelPanel->CurrPageNum, 2);
  EXPECT_FLOAT_EQ(strip->localPosition().x, x0 - 640);
}

}  // namespace
}  // namespace lk::game::test

namespace lk::game::test {
namespace {

TEST_F(LevelSelectTest, SelectingALevelDecodesItsAtlasAheadAndStartingItTakesThePixels) {
  // Level 2's template, rewritten before anything read it, names one sprite of an atlas never drawn.
  Write(res / "Prefabs" / "Levels" / "Level2.json",
        R"({"name":"Level2","tag":"Level","children":[{"name":"Door","components":[)"
        R"({"type":"SpriteRenderer","sprite":"Sprites/main/UI2#d1_open"}]}]})");
  DecodeWorker& worker = Resources::Global().decodeWorker();
  LevelButton(1)->OnClickLevelBt();
  while (!worker.Idle()) std::this_thread::yield();
  EXPECT_EQ(worker.ReadyCount(), 1u);
  // Counted after the selection, so a read caused by the second tap would show as a difference.
  const int reads = Resources::Global().FileLoads();
  LevelButton(1)->OnClickLevelBt();
  ASSERT_NE(LevelObject("Level2"), nullptr);
  EXPECT_EQ(Resources::Global().FileLoads(), reads) << "the template was read on the selection";
  std::shared_ptr<Texture> atlas = Resources::Global().LoadTexture("Sprites/main/UI2");
  // Asking for the pixels takes the decoded result from the worker, which is why its ready count
  // falls from 1 to 0.
  ASSERT_TRUE(atlas && atlas->EnsurePixels());
  EXPECT_EQ(worker.ReadyCount(), 0u);
}

}  // namespace
}  // namespace lk::game::test
