/*
 * Owns the text and answer hint lists, builds one view per answer hint and decides what the hint
 * panel shows for the current level. Loading happens once, on Start or on the first call that
 * needs the lists, whichever comes first. Lists and views share the same Tip records, so an unlock
 * made in a list shows at once in what the click handlers read from the views. The handlers
 * compare each record's level with the current level, then drive TiShi_Mall_Panel.
 */
#include "game/hints/tip_mgr.h"

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/atlas_sprite.h"
#include "game/base/clone_name.h"
#include "game/base/game_services.h"
#include "game/base/level.h"
#include "game/base/tag_tool.h"
#include "game/hints/ti_shi_mall_panel.h"
#include "game/localization/lt_localization.h"
#include "game/ui/top_panel.h"
#include "game/ui/ui_manager.h"

namespace lk::game {
namespace {

void SetShown(const Ref<Button>& button, bool shown) {
  if (Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

}  // namespace

TipMgr::TipMgr() : answerFile_(kAnswerResource, kAnswerSaveName), textFile_(kTextResource, kTextSaveName) {}

// The cached reference is looked up again once its object is gone, for instance after a scene
// change. The result is null without a scene, the panel object or the component on it.
TipMgr* TipMgr::Instance() {
  if (!_instance.Alive()) {
    Scene* scene = Scene::Current();
    GameObject* go = scene ? scene->Find("TiShi_Mall_Panel") : nullptr;
    _instance = go ? go->GetComponent<TipMgr>() : nullptr;
  }
  return _instance.Get();
}

void TipMgr::Awake() {
  _instance = this;
}

void TipMgr::Start() {
  EnsureLoaded();
}

// The flag is set before the work, so a nested call returns at once and a failed load is not
// repeated. The order matters: the panel is found first because binding needs its page size, and
// the lists are loaded before views are made from them.
void TipMgr::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  panel_ = gameObject()->GetComponent<TiShi_Mall_Panel>();
  if (!panel_.Alive())
    log::Error(gameObject()->Path() + ": no hint panel (TiShi_Mall_Panel) beside the hint manager",
               log::Channel::Game);
  AnwserTips.clear();
  AnwserTipEventList.clear();
  TextTips.clear();
  LoadTips();
  DataBindTips();
}

TiShi_Mall_Panel* TipMgr::tiShi_Mall_Panel() const {
  return panel_.Get();
}

// 0 means that there is no current level or no game services.
int TipMgr::CurrentLevelId() {
  GameServices* game = GameServices::Get();
  Level* level = game ? game->GetCurrLevel() : nullptr;
  return level ? level->Id : 0;
}

// Each path is read after its Load, which is what sets it.
void TipMgr::LoadTips() {
  AnwserTips = answerFile_.Load();
  anTip_FilePath = answerFile_.SavedPath();
  TextTips = textFile_.Load();
  textTip_FilePath = textFile_.SavedPath();
}

// Runs once: the flag is set even when the container or template is missing, so later calls
// neither retry nor create the views twice. Missing scene data is reported only if there are
// answer hints to show.
void TipMgr::DataBindTips() {
  if (bound_) return;
  bound_ = true;
  Scene* s = scene();
  Transform* grid = ChangAnwserTip_Grid.Get();
  if (!s || !grid) {
    if (!AnwserTips.empty())
      log::DataError(gameObject()->Path() + ": no answer container (ChangAnwserTip_Grid); no answer views",
                     log::Channel::Game);
    return;
  }
  if (!AnwserTip_ImgTemplate || !AnwserTip_ImgTemplate->root) {
    if (!AnwserTips.empty())
      log::DataError(gameObject()->Path() + ": no answer view template (AnwserTip_ImgTemplate)",
                     log::Channel::Game);
    return;
  }
  const TiShi_Mall_Panel* panel = panel_.Get();
  // Without a panel the step is 0 and the views are all placed at x = 0.
  const float step = panel ? panel->PageWidth + panel->JianGe : 0.0f;
  // The page restarts whenever the level changes between neighbours, so hints of one level must be
  // adjacent in the list. With a step of 320, levels 1, 1, 2 get pages 0, 1, 0 and x = 0, 320, 0.
  int page = 0;
  int pageLevel = 0;
  for (const std::shared_ptr<Tip>& tip : AnwserTips) {
    GameObject* view = s->Instantiate(*AnwserTip_ImgTemplate->root, grid, false);
    RemoveCloneFromName(view);
    view->transform()->SetLocalScale({1, 1, 1});
    // Pages of one level sit side by side from the container's origin; paging moves the container.
    page = (tip->Level == pageLevel) ? page + 1 : 0;
    pageLevel = tip->Level;
    if (RectTransform* rt = view->GetComponent<RectTransform>())
      rt->SetAnchoredPosition({step * static_cast<float>(page), rt->anchoredPosition().y});
    if (Image* image = view->GetComponent<Image>()) image->sprite = FolderAtlasSprite(kTipAtlas, tip->TipImg);
    if (Transform* child = view->transform()->GetChild(0))
      if (Text* caption = child->gameObject()->GetComponent<Text>())
        caption->SetText(LTLocalization::GetText(AnswerTipKey(*tip)));
    TipEvent* event = view->GetComponent<TipEvent>();
    // The template may already carry the component; one is added only when it does not.
    if (!event) event = view->AddComponent<TipEvent>();
    event->Tip = tip;
    AnwserTipEventList.push_back(event);
    // Views start inactive; OnClickCheckAnwserTipBtn activates those of the current level once
    // they are unlocked.
    view->SetActive(false);
  }
}

// Unlocks every hint of the level, then writes the whole list, even when none matched. The save
// result is not passed on: after a failed write the unlock still holds in memory.
void TipMgr::UnlockLevel(std::vector<std::shared_ptr<Tip>>& tips, int levelId, const TipFile& file) {
  for (const std::shared_ptr<Tip>& t : tips)
    if (t->Level == levelId) t->UnLock = true;
  file.Save(tips);
}

void TipMgr::UpdateAnwserTipInfo(int levelId) {
  EnsureLoaded();
  // The views share the list's records, so the walk over the list unlocks them too.
  UnlockLevel(AnwserTips, levelId, answerFile_);
}

void TipMgr::UpdateTextTipInfo(int levelId) {
  EnsureLoaded();
  UnlockLevel(TextTips, levelId, textFile_);
}

// Searches the answer hints only; when an id occurs twice the first record is returned.
std::shared_ptr<Tip> TipMgr::FindTipById(int id) {
  EnsureLoaded();
  for (const std::shared_ptr<Tip>& t : AnwserTips)
    if (t->Id == id) return t;
  return nullptr;
}

// The first text hint of the current level decides. While it is locked the offer view is shown;
// once unlocked, its sentence is filled in and the text view appears. The level's first answer
// view then picks between two buttons: watch a video while it is locked, or look at the answers
// when it is unlocked. A level without a text hint leaves the panel as it is.
void TipMgr::OnClickTipBtn(bool /*byWatchAd*/) {
  EnsureLoaded();
  TiShi_Mall_Panel* panel = panel_.Get();
  if (!panel) return;
  const int cur = CurrentLevelId();
  for (const std::shared_ptr<Tip>& text : TextTips) {
    if (text->Level != cur) continue;
    if (!text->UnLock) {
      panel->ShowMallPanel();
      return;
    }
    if (Text* field = panel->TextTip_Text.Get()) field->SetText(LTLocalization::GetText(TextTipKey(*text)));
    panel->ShowTextTipPanel();
    for (const Ref<TipEvent>& ref : AnwserTipEventList) {
      const TipEvent* view = ref.Get();
      if (!view || !view->Tip || view->Tip->Level != cur) continue;
      SetShown(panel->GetAnswerTip_Bt, !view->Tip->UnLock);
      SetShown(panel->CheckAnswerTipBt, view->Tip->UnLock);
      return;
    }
  }
}

void TipMgr::OnClickTipBtnByName(const std::string& byWatchAd) {
  OnClickTipBtn(byWatchAd == "true");
}

// Walks the whole list instead of stopping at the first match, so that views left active by
// another level are switched off wherever they stand. With views for levels 1, 2, 2 and level 2
// current, the first is deactivated and the other two are shown. A locked view of the current
// level ends the walk and brings back the text view.
void TipMgr::OnClickCheckAnwserTipBtn() {
  EnsureLoaded();
  TiShi_Mall_Panel* panel = panel_.Get();
  if (!panel) return;
  const int cur = CurrentLevelId();
  for (const Ref<TipEvent>& ref : AnwserTipEventList) {
    TipEvent* view = ref.Get();
    if (!view || !view->Tip) continue;
    if (view->Tip->Level != cur) {
      view->gameObject()->SetActive(false);
    } else if (!view->Tip->UnLock) {
      panel->ShowTextTipPanel();
      return;
    } else {
      panel->ShowAnwserTipPanel();
      view->gameObject()->SetActive(true);
    }
  }
}

void TipMgr::ResetTipUIInfo() {
  EnsureLoaded();
  TiShi_Mall_Panel* panel = panel_.Get();
  const int cur = CurrentLevelId();
  // A replayed level keeps its page and position. The level paged last is tracked here rather than read
  // from the facade's previous level, so the very first level of a run gets its pages counted too.
  if (!panel || pagedLevel_ == cur) return;
  pagedLevel_ = cur;
  // Must come before the count, which adds to the MaxPageNum of 0 set here.
  panel->ResetTiShiInfo();
  for (const Ref<TipEvent>& ref : AnwserTipEventList) {
    const TipEvent* view = ref.Get();
    if (view && view->Tip && view->Tip->Level == cur) ++panel->MaxPageNum;
  }
  // The reset has hidden both page buttons and gone to page 1, so only the right one can be
  // needed, and only from two pages up.
  if (panel->MaxPageNum > 1)
    if (GameObject* right = panel->TiShi_Right_Bt.Get()) right->SetActive(true);
}

// Reflects the lock state of the current level's text hint in the top bar button: picture,
// position and size.
void TipMgr::ChangeTiShi_Bt() {
  EnsureLoaded();
  Top_Panel* top = UIManager::Instance().KnownPanel<Top_Panel>(UIPanelType::Top_Panel);
  Image* button = top ? top->TiShi_Bt.Get() : nullptr;
  const int cur = CurrentLevelId();
  for (const std::shared_ptr<Tip>& text : TextTips) {
    if (text->Level != cur) continue;
    // Checked inside the loop, so a missing button is reported only for a level that has a text
    // hint.
    if (!button) {
      log::Error("hints: the top bar has no hint button (Top_Panel.TiShi_Bt)", log::Channel::Game);
      return;
    }
    button->sprite = AtlasSprite(TagTool::UI1, text->UnLock ? "youtishi" : "wutishi");
    button->rectTransform()->SetAnchoredPosition(text->UnLock ? Vec2{60, 0} : Vec2{40, 0});
    // Has to follow the sprite change, because the native size is taken from the sprite.
    button->SetNativeSize();
  }
}

// The name OnClickTipBtn is bound to the version taking text, so a call by name passes a string,
// of which only exactly "true" counts as true.
void TipMgr::Reflect(TypeBuilder<TipMgr>& t) {
  t.Field("ChangAnwserTip_Grid", &TipMgr::ChangAnwserTip_Grid)
      .Field("AnwserTip_ImgTemplate", &TipMgr::AnwserTip_ImgTemplate)
      .Method("LoadTips", &TipMgr::LoadTips)
      .Method("DataBindTips", &TipMgr::DataBindTips)
      .Method("OnClickTipBtn", &TipMgr::OnClickTipBtnByName)
      .Method("OnClickCheckAnwserTipBtn", &TipMgr::OnClickCheckAnwserTipBtn)
      .Method("ResetTipUIInfo", &TipMgr::ResetTipUIInfo)
      .Method("ChangeTiShi_Bt", &TipMgr::ChangeTiShi_Bt)
      .Method("HideCheckAnswertTipBt", &TipMgr::HideCheckAnswertTipBt);
}

}  // namespace lk::game
