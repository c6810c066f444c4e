/*
 * Checks the game's panels on the built scene, from button presses, pointer events and messages
 * sent by name to what is shown, what stands on the panel stack and what the data flowchart holds.
 * Each test calls Build itself, so settings that must exist beforehand can be written first. Being
 * shown and being on the stack are checked apart, because a panel can be hidden while it is still
 * the top entry.
 */
#include <gtest/gtest.h>

#include "support/game_scene.h"

namespace lk::game::test {
namespace {

using PanelsTest = GameSceneTest;

TEST_F(PanelsTest, StartGoesToLevelSelectUnlessTheOpeningAnimationIsDue) {
  Build();
  // Asserted because with the key at 0 the press would lead to level select anyway, and the flag
  // would not be tested.
  ASSERT_EQ(SettingsStore::Global().GetInt("_FirstPlayOpeningAni"), 1);
  home->Start_Bt->Press();  // NeedOpeningAni false: the key does not matter
  EXPECT_EQ(TopOfStack(), levelPanel);
  // Still one entry: the level panel took the home panel's place and was not stacked above it.
  EXPECT_EQ(Ui().StackCount(), 1u);
}

TEST_F(PanelsTest, DueOpeningAnimationPlaysAndLeavesTheStackAsItIs) {
  Build();
  home->NeedOpeningAni = true;
  home->OpeningAni = std::make_shared<Template>();
  home->OpeningAni->root = GameObject::CreateDetached("OpeningAni");
  // The template and the camera both start off centre, so the zeros below show that the start
  // handler moved them.
  home->OpeningAni->root->transform()->SetPosition({5, 5, 0});
  camera->transform()->SetPosition({3, -0.98f, -10});
  home->Start_Bt->Press();
  EXPECT_EQ(TopOfStack(), home);
  EXPECT_EQ(Ui().StackCount(), 1u);
  EXPECT_FALSE(Shown(home));
  EXPECT_FALSE(Shown(levelPanel));
  GameObject* ani = scene.Find("OpeningAni");
  ASSERT_NE(ani, nullptr);
  EXPECT_FLOAT_EQ(ani->transform()->position().x, 0);
  EXPECT_FLOAT_EQ(camera->transform()->position().x, 0);
  EXPECT_FLOAT_EQ(camera->transform()->position().y, 0);

  // Once the key is cleared (by the animation's own data) the button leads on.
  SettingsStore::Global().SetInt("_FirstPlayOpeningAni", 0);
  // NeedOpeningAni is still true here; the cleared key alone is enough to let the handler go on.
  home->OnClickStartBtn();
  EXPECT_EQ(TopOfStack(), levelPanel);
}

TEST_F(PanelsTest, ComingHomeRemovesTheLevelButTheFirstEntryDoesNot) {
  SettingsStore::Global().SetInt("_FirstEnterLevel", 1);
  Build();
  // Loaded straight through the facade, so the home panel remains the sole stack entry. Going home
  // from there must not add a second one.
  facade->LoadLevel(LevelAt(0), false);
  ASSERT_NE(LevelObject("Level1"), nullptr);
  canvas->SendMessage("GoHomePanel");
  EXPECT_EQ(LevelObject("Level1"), nullptr);
  EXPECT_EQ(Ui().StackCount(), 1u);
  EXPECT_EQ(TopOfStack(), home);
  EXPECT_TRUE(Shown(home));
}

TEST_F(PanelsTest, TutorialBlocksTheSceneAndStopsItsAnimationWhenClosed) {
  Build();
  Animator* ani = tutorial->animator.Get();
  ASSERT_NE(ani, nullptr);
  EXPECT_FALSE(ani->gameObject()->activeSelf());
  tutorial->PushPanel();
  EXPECT_TRUE(Shown(tutorial));
  EXPECT_TRUE(Active(zz));
  EXPECT_TRUE(ani->gameObject()->activeSelf());
  // Activating the object is not enough: the animator must also be in the tutorial's state.
  EXPECT_TRUE(ani->IsInState(XinShouJiaoCheng_Panel::kAniState));
  tutorial->Close_Bt->Press();
  EXPECT_FALSE(Shown(tutorial));
  EXPECT_FALSE(Active(zz));
  EXPECT_FALSE(ani->gameObject()->activeSelf());
  EXPECT_EQ(TopOfStack(), home);
}

TEST_F(PanelsTest, MenuBlocksTheSceneWhileOpen) {
  Build();
  // Messages find their method by name. A name that no component knows reaches nobody, and the
  // check on the next line would then fail.
  canvas->SendMessage("OpenMenu");
  EXPECT_TRUE(Shown(menu));
  EXPECT_TRUE(Active(zz));
  canvas->SendMessage("CloseTopPanel");
  EXPECT_FALSE(Shown(menu));
  EXPECT_FALSE(Active(zz));
}

TEST_F(PanelsTest, DraggingTheVolumeSliderSetsBothVolumes) {
  Build();
  canvas->SendMessage("OpenMenu");
  Block* changed = dataFc->FindBlock("Volume_Changed");
  // The track spans x 120..520 at y 568: press at 80 % and let go there.
  events.Process(scene, {PointerAction::Down, {440, 568}});
  events.Process(scene, {PointerAction::Up, {440, 568}});
  // The press lies 320 along a track 400 wide, so the value is 0.8. Volume takes it as it is and
  // BGVolume takes half, 0.4. Press and release together run the block once.
  EXPECT_NEAR(menu->VolumeSlider->value(), 0.8f, 1e-5f);
  EXPECT_NEAR(dataFc->GetFloatVariable("Volume"), 0.8f, 1e-5f);
  EXPECT_NEAR(dataFc->GetFloatVariable("BGVolume"), 0.4f, 1e-5f);
  EXPECT_EQ(changed->ExecutionCount(), 1);

  // A change made by code is not the player's: nothing changes, nothing starts.
  menu->VolumeSlider->SetValue(0.2f);
  menu->OnVolumeChangedByName("false");
  EXPECT_NEAR(dataFc->GetFloatVariable("Volume"), 0.8f, 1e-5f);
  EXPECT_EQ(changed->ExecutionCount(), 1);
}

TEST_F(PanelsTest, OpeningTheMenuShowsTheVolumeInForceWithoutChangingIt) {
  Build();
  dataFc->SetFloatVariable("Volume", 0.25f);  // as loaded from the settings at start
  Block* changed = dataFc->FindBlock("Volume_Changed");
  canvas->SendMessage("OpenMenu");
  EXPECT_NEAR(menu->VolumeSlider->value(), 0.25f, 1e-5f);
  // Filling in the slider on opening must not count as a change, or the block would run each time
  // the menu opens.
  EXPECT_EQ(changed->ExecutionCount(), 0);
}

TEST_F(PanelsTest, VolumeChangeWithoutItsBlockSaysSo) {
  Build();
  Flowchart* bare = scene.CreateObject("Bare")->AddComponent<Flowchart>();
  bare->AddVariable("Volume", VariableValue(1.0f));
  bare->AddVariable("BGVolume", VariableValue(1.0f));
  facade->DataFlowchart = bare;
  // Set without notifying, so the handler's work and its log message come from the direct call
  // below.
  menu->VolumeSlider->SetValueWithoutNotify(0.6f);
  log::ClearRecords();
  menu->OnVolumeChanged(true);
  // Half of 0.6. The variables are written even though the block cannot be found.
  EXPECT_FLOAT_EQ(bare->GetFloatVariable("BGVolume"), 0.3f);
  EXPECT_TRUE(log::Contains("没找到BlockVolume_Changed"));
}

TEST_F(PanelsTest, ResultPanelLevel30ButtonsAndPanelsByName) {
  Build();
  result->ShowLevel30Bt(29);
  EXPECT_TRUE(Active(result->ZhuYe_Bt.Get()));
  // The level number arrives as text here and must work like the integer above. At 30 the
  // next-stage button replaces the other two, while 29 leaves the home button visible.
  result->gameObject()->SendMessage("ShowLevel30Bt", "30");
  EXPECT_TRUE(Active(result->NextStage_Bt.Get()));
  EXPECT_FALSE(Active(result->ZhuYe_Bt.Get()));
  EXPECT_FALSE(Active(result->ResetLevel_Bt.Get()));
  for (const char* type :
       {"JieSuan_Panel", "Level_Panel", "Home_Panel", "XinShouJiaoCheng_Panel", "Top_Panel", "AD_Panel",
        "CaiDan_Panel", "GetItem_Panel", "TiShi_Mall_Panel", "ItemInventoryTab_Panel"}) {
    const TypeInfo* info = TypeRegistry::Global().Find(type);
    ASSERT_NE(info, nullptr) << type;
    // The canvasGroup field must be found through each panel's own type, since scene data names
    // the concrete type.
    EXPECT_NE(info->FindField("canvasGroup"), nullptr) << type;
  }
}

TEST_F(PanelsTest, GotItemPanelShowsThePictureOverTheBlockedScene) {
  Build();
  // The panel puts the sprite into this image, so the reference has to be set before
  // SetGetItemInfo, which also pushes the panel.
  getItem->GetItem_Img = Ui("GetItem_Img", getItem->transform())->AddComponent<Image>();
  getItem->SetGetItemInfo(UiSprite("key0"), false);
  EXPECT_EQ(TopOfStack(), getItem);
  EXPECT_TRUE(Active(zz));
  EXPECT_EQ(getItem->GetItem_Img->sprite->Name(), "key0");
  getItem->OnClickOk_Bt();
  EXPECT_FALSE(Active(zz));
  EXPECT_EQ(TopOfStack(), home);
}

}  // namespace
}  // namespace lk::game::test
