#pragma once
// The game's central component on "UICanvas": start-up, the references every subsystem reaches through it
// (data flowchart, blockers, music source, panels, level catalogue), the level run (load, reset, next,
// result) and the small services level flowcharts call by name.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/scene_unload.h"
#include "engine/time/routine.h"
#include "flow/flowchart.h"
#include "game/base/game_services.h"
#include "game/base/level.h"
#include "game/facade/level_system.h"
#include "game/screen/click_anim.h"

namespace lk::game {

class JieSuan_Panel;
class Top_Panel;
class Level_Panel;
class GetItem_Panel;
class LevelEvent;

class GameFacade : public Component, public GameServices {
 public:
  /// Name of the scene object that carries the facade.
  static constexpr const char* kObjectName = "UICanvas";

  /// The facade: the GameFacade of the scene object "UICanvas", found on first request; none without it.
  static GameFacade* Instance();

  // ---- scene data ----
  bool IsTest = false;           // test mode: the level placed in the scene is played directly
  Ref<Flowchart> DataFlowchart;  // shared variables and blocks
  Ref<GameObject> ZZ;            // blocker over the game scene
  Ref<GameObject> UiZZ;          // blocker over the interface
  Ref<AudioSource> BgAC;         // background-music source
  Ref<ClickAnim> ClickAni;       // tap feedback

  // ---- state ----
  bool isLose = false;                        // the last result was a loss
  bool firstLoadLevel = true;                 // no level has been loaded in this run yet
  int lastLevelId = 0;                        // id of the level current when the latest level load began
  std::unique_ptr<LevelSystem> mLevelSystem;  // the level catalogue, made at start-up

  GameFacade();
  ~GameFacade() override;

  /// The top bar, found at start-up (none before).
  Top_Panel* TopPanel() const;
  /// The level select panel, found at start-up (none before).
  Level_Panel* LevelPanel() const;
  /// The got-item panel, found at start-up (none before).
  GetItem_Panel* GetItemPanel() const;
  /// The result panel, found at start-up (none before).
  JieSuan_Panel* JieSuanPanel() const;

  // ---- start-up ----
  /// Creation step: fixes the target frame rate at 60.
  void Awake() override;
  /// Before the first frame: the start-up sequence (settings, data flowchart, panels, catalogue, test mode).
  void Start() override;
  /// Each frame: the tap feedback follows the touch.
  void Update() override;
  /// Seeds the audio keys of the settings store, sets "IsTest" and takes the camera target variables.
  void InitDataFlowchart();
  /// Seeds "_FirstEnterLevel" (0) and "_FirstPlayOpeningAni" (1) when absent.
  void InitPrefsData();
  /// Test mode: plays the level object placed in the scene by hand (tag "Level").
  void TestModeInit();

  // ---- catalogue pass-throughs ----
  /// The level being played (the catalogue's current level), or none without a catalogue.
  Level* GetCurrLevel() override;
  /// The level buttons in catalogue order (empty without a catalogue).
  const std::vector<Ref<LevelEvent>>& GetlevelGoList() const;
  /// Records a win of l in the catalogue (see LevelSystem::UpdateLevelInfo2).
  void UpdateLevelInfo2(Level* l);

  // ---- data flowchart services ----
  /// The data flowchart's block of that name, or none.
  Block* FindDataFCBlock(const std::string& blockName) const;
  /// Starts a data-flowchart block by name; logs "没找到Block" + name at info when there is none.
  void BlockStartExecution(const std::string& blockName) override;
  /// Sets a data-flowchart variable from "name-value-type" (f: float, i: whole number into a float, b: 0/1).
  void SetDataFCVar(const std::string& s);
  /// Plays the clip at that resource path on BgAC (silent when missing).
  void ChangeBGAC(const std::string& path);
  /// Writes the "full" camera targets (right 4.275 and 12.825, left -4.275).
  void SetFullCamareMovePos();
  /// Writes the "common" camera targets (right 3.75 and 11.25, left -3.75).
  void SetCommonCamareMovePos();

  // ---- level run ----
  /// Loads a level with the in-level panels (nothing but lastLevelId on a locked level; IsByKey unused).
  void LoadLevel(Level* level, bool IsByKey) override;
  /// Has the level's template read and its atlases decoded ahead (the level select, the result panel).
  void PrefetchLevel(const Level& level) override;
  /// Camera, screen variables, clock and level badge for the level's layout.
  void SetLevelInitData(Level* level);
  /// Shows both blockers; a held item stops following the drag.
  void ShowZzScence();
  /// Lets a held item follow again and hides both blockers.
  void HideZzScence();
  /// Loads the current level again.
  void ResetCurrLevel();
  /// Loads the level after the current one.
  void LoadNextLevel();
  /// Removes the current level's scene object.
  void RemoveLevelGo() override;
  /// Collects the item with that id (text of a whole number) into the inventory bar with a sound.
  void StoreItem(const std::string& id) override;
  /// Starts the result routine for a text "win-<picture>" or "lose-<picture>".
  void ShowJieSuan_PanelInfo(const std::string& res);

  // ---- scene wiring (button events) ----
  /// Back home: pops every panel and pushes the home panel (which removes the level on enter).
  void GoHomePanel();
  /// Pushes the menu panel.
  void OpenMenu();
  /// Pops the front panel.
  void CloseTopPanel();

  // ---- advertising pass-throughs (TouTiaoAdsMgr) ----
  /// Shows the banner advertisement.
  void ShowBannerAds();
  /// Hides the banner advertisement.
  void HideBannerAds() override;
  /// Shows the cube advertisement.
  void ShowCubeAd();
  /// Hides the cube advertisement.
  void HideCubeAd();
  /// Loads a cube advertisement.
  void LoadCubeAd();
  /// Asks for a rewarded video that unlocks the text hint.
  void OnWatchAd_ByGetTextTipBtn() override;
  /// Asks for a rewarded video that unlocks an answer hint.
  void OnWatchAd_ByGetAnswerTipBtn() override;
  /// Interstitials are not shown: does nothing.
  void ShowInterstitialAd() {}

  // ---- services for the subsystems below the facade ----
  bool IsTestMode() const override { return IsTest; }
  Flowchart* SharedFlowchart() const override { return DataFlowchart.Get(); }
  AudioSource* MusicSource() const override;
  void SetSceneBlocker(bool shown) override;
  Level* LevelRecord(int id) override;

  static void Reflect(TypeBuilder<GameFacade>& t);

 private:
  Routine JieSuanRoutine(std::string res);
  void ShowResult(const std::vector<std::string>& parts);
  GameObject* FindTestLevelObject() const;
  // Vector variables "CamareRMove", "CamareR2Move", "CamareLMove" are written by name each time: variable
  // records live in the flowchart, so no pointer to them is kept.
  void MakeTestLevelCurrent();
  float EffectVolume() const;

  static inline SceneScoped<Ref<GameFacade>> _instance;
  Ref<JieSuan_Panel> jieSuanPanel_;
  Ref<Top_Panel> topPanel_;
  Ref<Level_Panel> levelPanel_;
  Ref<GetItem_Panel> getItemPanel_;
};

}  // namespace lk::game
