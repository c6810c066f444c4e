/*
 * Provides GameFacade with a small set of working queries, while the remaining actions have empty
 * bodies and return at once. Instance finds the facade object in the current scene, level queries
 * are forwarded to mLevelSystem, and block lookup goes to the data flowchart. Each of these
 * queries has a fallback for an absent owner, so callers get null or an empty list and must be
 * ready for it.
 */
#include "game/core/game_facade.h"

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "flow/flowchart.h"
#include "game/ui/level_event.h"

namespace lk::game {

GameFacade::GameFacade() = default;
GameFacade::~GameFacade() = default;

// The reference is looked up again whenever the cached one is no longer alive, for instance after
// its object was destroyed. The result is null without a scene, the named object or its component.
GameFacade* GameFacade::Instance() {
  if (!_instance.Alive()) {
    Scene* scene = Scene::Current();
    GameObject* go = scene ? scene->Find(kObjectName) : nullptr;
    _instance = go ? go->GetComponent<GameFacade>() : nullptr;
  }
  return _instance.Get();
}

// The four panel getters give null, so code that uses a panel has to test the pointer first.
Top_Panel* GameFacade::TopPanel() const {
  return nullptr;
}
Level_Panel* GameFacade::LevelPanel() const {
  return nullptr;
}
GetItem_Panel* GameFacade::GetItemPanel() const {
  return nullptr;
}
JieSuan_Panel* GameFacade::JieSuanPanel() const {
  return nullptr;
}

void GameFacade::Awake() {}
void GameFacade::Start() {}
void GameFacade::InitDataFlowchart() {}
void GameFacade::InitPrefsData() {}
void GameFacade::TestModeInit() {}
Level* GameFacade::GetCurrLevel() {
  return mLevelSystem ? mLevelSystem->CurrLevel() : nullptr;
}
const std::vector<Ref<LevelEvent>>& GameFacade::GetlevelGoList() const {
  // Static because the method returns a reference: the empty list must outlive the call.
  static const std::vector<Ref<LevelEvent>> kNone;
  return mLevelSystem ? mLevelSystem->LevelGOList() : kNone;
}
void GameFacade::UpdateLevelInfo2(Level* l) {
  if (mLevelSystem) mLevelSystem->UpdateLevelInfo2(l);
}
Block* GameFacade::FindDataFCBlock(const std::string& blockName) const {
  Flowchart* fc = DataFlowchart.Get();
  return fc ? fc->FindBlock(blockName) : nullptr;
}
void GameFacade::BlockStartExecution(const std::string&) {}
void GameFacade::SetDataFCVar(const std::string&) {}
void GameFacade::ChangeBGAC(const std::string&) {}
void GameFacade::SetFullCamareMovePos() {}
void GameFacade::SetCommonCamareMovePos() {}
void GameFacade::LoadLevel(Level*, bool) {}
void GameFacade::SetLevelInitData(Level*) {}
void GameFacade::ShowZzScence() {}
void GameFacade::HideZzScence() {}
void GameFacade::ResetCurrLevel() {}
void GameFacade::LoadNextLevel() {}
void GameFacade::RemoveLevelGo() {}
void GameFacade::StoreItem(const std::string&) {}
void GameFacade::ShowJieSuan_PanelInfo(const std::string&) {}
void GameFacade::GoHomePanel() {}
void GameFacade::OpenMenu() {}
void GameFacade::CloseTopPanel() {}
void GameFacade::ShowBannerAds() {}
void GameFacade::HideBannerAds() {}
void GameFacade::ShowCubeAd() {}
void GameFacade::HideCubeAd() {}
void GameFacade::LoadCubeAd() {}
void GameFacade::OnWatchAd_ByGetTextTipBtn() {}
void GameFacade::OnWatchAd_ByGetAnswerTipBtn() {}

// The co_return makes this a coroutine, so the caller still gets a valid Routine, one that ends
// without waiting.
Routine GameFacade::JieSuanRoutine(std::string) {
  co_return;
}
void GameFacade::ShowResult(const std::vector<std::string>&) {}
GameObject* GameFacade::FindTestLevelObject() const {
  return nullptr;
}
void GameFacade::MakeTestLevelCurrent() {}
float GameFacade::EffectVolume() const {
  // Full volume, independent of the flowchart.
  return 1;
}

void GameFacade::Reflect(TypeBuilder<GameFacade>& t) {
  t.Field("IsTest", &GameFacade::IsTest)
      .Field("DataFlowchart", &GameFacade::DataFlowchart)
      .Field("ZZ", &GameFacade::ZZ)
      .Field("UiZZ", &GameFacade::UiZZ)
      .Field("BgAC", &GameFacade::BgAC);
}

}  // namespace lk::game
