#pragma once
// The hint manager, beside the hint panel on "TiShi_Mall_Panel": owns the text-hint and answer-hint lists
// (loaded once, saved after each unlock), builds one picture view per answer hint in the panel, picks the
// panel's view when the player asks for a hint, and keeps the top bar's hint button in step with the
// current level's text hint.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/scene_unload.h"
#include "engine/res/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/hints/tip.h"
#include "game/hints/tip_event.h"
#include "game/hints/tip_file.h"

namespace lk::game {

class TiShi_Mall_Panel;

class TipMgr : public Component {
 public:
  static constexpr const char* kAnswerResource = "Jsons/AnswerTip";
  static constexpr const char* kTextResource = "Jsons/TextTip";
  static constexpr const char* kAnswerSaveName = "/AnswerTip.json";
  static constexpr const char* kTextSaveName = "/TextTip.json";
  static constexpr const char* kTipAtlas = "Sprites/Tip";

  /// The manager made last, else the TipMgr of the scene object "TiShi_Mall_Panel"; none without it.
  static TipMgr* Instance();

  // ---- scene data ----
  Ref<Transform> ChangAnwserTip_Grid;               // parent of the answer views (paged by the panel)
  std::shared_ptr<Template> AnwserTip_ImgTemplate;  // one answer view: an Image whose first child has a Text

  // ---- state ----
  std::vector<std::shared_ptr<Tip>> AnwserTips;   // every answer hint of every level, file order
  std::vector<Ref<TipEvent>> AnwserTipEventList;  // the answer views, one per entry of AnwserTips
  std::vector<std::shared_ptr<Tip>> TextTips;     // every text hint of every level, file order
  std::string anTip_FilePath;                     // saved answer-hint file
  std::string textTip_FilePath;                   // saved text-hint file

  TipMgr();

  /// Creation step: this component becomes the instance.
  void Awake() override;
  /// Before the first frame: takes the panel, loads the lists and builds the answer views.
  void Start() override;
  /// Runs the start-up load once, also when another component asks for hints before this one started.
  void EnsureLoaded();

  /// Loads both lists (saved copy, else its backup, else the resource list).
  void LoadTips();
  /// Builds one view per answer hint under ChangAnwserTip_Grid (pages side by side within a level).
  void DataBindTips();
  /// Unlocks every answer hint of the level and saves the answer file (the unlock holds if saving fails).
  void UpdateAnwserTipInfo(int levelId);
  /// Unlocks every text hint of the level and saves the text file (the unlock holds if saving fails).
  void UpdateTextTipInfo(int levelId);
  /// The first answer hint with that id, or none.
  std::shared_ptr<Tip> FindTipById(int id);
  /// Shows the current level's hint: the offer while its text hint is locked, else the text view.
  void OnClickTipBtn(bool byWatchAd);
  /// Message form of OnClickTipBtn ("true"/"false"; the flag is not consulted).
  void OnClickTipBtnByName(const std::string& byWatchAd);
  /// Shows the current level's answer pictures when unlocked (else the text view).
  void OnClickCheckAnwserTipBtn();
  /// Resets the answer paging for a newly loaded level (a replayed level keeps its page).
  void ResetTipUIInfo();
  /// Sets the top bar's hint button by the current level's text hint: "youtishi" unlocked, "wutishi" locked.
  void ChangeTiShi_Bt();
  /// Does nothing.
  void HideCheckAnswertTipBt() {}

  /// The hint panel on the same object, or none.
  TiShi_Mall_Panel* tiShi_Mall_Panel() const;

  static void Reflect(TypeBuilder<TipMgr>& t);

 private:
  static int CurrentLevelId();
  void UnlockLevel(std::vector<std::shared_ptr<Tip>>& tips, int levelId, const TipFile& file);

  static inline SceneScoped<Ref<TipMgr>> _instance;
  Ref<TiShi_Mall_Panel> panel_;
  TipFile answerFile_;
  TipFile textFile_;
  bool bound_ = false;
  bool loaded_ = false;
  int pagedLevel_ = -1;  // the level whose answer pages the panel counts
};

}  // namespace lk::game
