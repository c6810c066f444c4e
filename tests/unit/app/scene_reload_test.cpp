// The main scene loaded a second time through the Loading component, as a scene change does in the game:
// the panel stack, the music and the one-of-a-kind components start afresh, and the game plays as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/script_runner.h"
#include "engine/res/resources.h"
#include "flow/music_manager.h"
#include "game/ads/tou_tiao_ads_mgr.h"
#include "game/base/loading.h"
#include "game/base/p_texture_mgr.h"
#include "game/facade/game_facade.h"
#include "game/hints/tip_mgr.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_inventory_tab.h"
#include "game/screen/screen_mgr.h"
#include "game/ui/ui_manager.h"
#include "support/temp_folder.h"

namespace lk::app {
namespace {

// Home to level 1; the tutorial shows on the first entry only.
const char* kIntoLevel1 = R"(expect panel Home_Panel
tap Start_Bt
wait 0.5
expect panel Level_Panel
tap Level_Bt1
tap Level_Bt1
wait 0.5
expect level 1
)";
const char* kCloseTutorial = R"(expect panel XinShouJiaoCheng_Panel
tap JiaoChengClose_Bt
wait 0.5
expect panel Top_Panel
)";
const char* kWinLevel1 = R"(expect panel Top_Panel
tap Lamp
wait 0.3
tap Cat
wait 0.5
tap Bulb
wait 0.3
drag slot:0 Lamp
wait 0.5
tap Switch
wait 1.0
expect panel JieSuan_Panel
expect unlocked 2
tap NextStage_Bt
wait 0.5
expect level 2
expect panel Top_Panel
)";

// The components the game reaches through Instance(), in a fixed order (none reads as an empty id).
std::vector<ObjectId> InstanceIds() {
  auto id = [](const Object* o) { return o ? o->Id() : ObjectId{}; };
  return {id(game::GameFacade::Instance()),       id(game::TipMgr::Instance()),
          id(game::InventoryManager::Instance()), id(game::ItemInventoryTab::Instance()),
          id(game::PTextureMgr::Instance()),      id(game::TouTiaoAdsMgr::Instance()),
          id(game::ScreenMgr::Instance())};
}

// The panel stack as a player meets it: its depth and the panel in front.
std::string PanelStack() {
  const game::UIManager& ui = game::UIManager::Instance();
  return std::to_string(ui.StackCount()) + " " + (ui.TopPanel() ? ui.TopPanel()->name() : "(none)");
}

class SceneReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Options o;
    o.headless = true;
    o.dataDir = data_.Path();
    app_.Init(o);
    ASSERT_TRUE(app_.OpenDisplay(true));
    ASSERT_TRUE(app_.LoadScene(MainScenePath()));
  }
  void Play(const std::string& text) {
    std::string error;
    auto script = ParsePlayScript(text, "reload.play", &error);
    ASSERT_TRUE(script) << error;
    ScriptRunner runner(app_, ::testing::TempDir(), MainScenePath());
    ASSERT_EQ(runner.Run(*script), 0) << runner.failure();
  }
  /// Asks for the main scene through a Loading component and runs the frame that replaces the scene.
  void ReloadThroughLoading() {
    GameObject* loader = app_.scene().CreateObject("Loader");
    loader->AddComponent<game::Loading>()->sceneName = "Main";
    Ref<GameObject> old = loader;
    app_.Step(App::kHeadlessFrameTime);
    ASSERT_FALSE(old.Alive()) << "the scene was not replaced";
    ASSERT_TRUE(app_.scene().Find("UICanvas"));
  }

  test::TempFolder data_;
  App app_;
};

TEST_F(SceneReloadTest, ASecondLoadThroughLoadingStartsFreshAndPlaysLikeTheFirst) {
  Play("wait 2 frames\n");
  const std::string atHome = PanelStack();
  EXPECT_EQ(atHome, "1 Home_Panel");
  MusicManager& music = MusicManager::Instance();
  const float startVolume = music.MusicVolume();

  Play(std::string(kIntoLevel1) + kCloseTutorial + "tap Lamp\nwait 0.3\n");
  const std::string inLevel = PanelStack();
  ASSERT_NE(inLevel, atHome);
  // Music a flowchart started, at a volume it set, goes with the scene.
  music.SetMusicVolume(startVolume / 2);
  music.PlayMusic(Resources::Global().LoadClip("Audios/Get"));
  ASSERT_TRUE(music.IsMusicPlaying());
  const std::vector<ObjectId> before = InstanceIds();

  ReloadThroughLoading();
  Play("wait 2 frames\n");
  EXPECT_EQ(PanelStack(), atHome);
  EXPECT_FALSE(music.IsMusicPlaying());
  EXPECT_FALSE(music.CurrentMusic());
  EXPECT_FLOAT_EQ(music.MusicVolume(), startVolume);
  const std::vector<ObjectId> after = InstanceIds();
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_TRUE(after[i]) << "instance " << i << " is missing in the new scene";
    EXPECT_FALSE(after[i] == before[i]) << "instance " << i << " survived the scene";
  }

  // The second run: the tutorial was seen (saved progress stays), everything else as the first time.
  Play(kIntoLevel1);
  EXPECT_EQ(PanelStack(), inLevel);
  Play(kWinLevel1);
}

}  // namespace
}  // namespace lk::app
