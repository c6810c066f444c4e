/*
 * Runs the game from one scene object: it prepares settings and panels, loads levels, shows
 * results and passes calls on to the inventory, the ads and the data flowchart. Start must run
 * first, since it caches the panels and creates mLevelSystem, which LoadLevel and the level
 * queries depend on. A level then goes through LoadLevel and SetLevelInitData, and ends with
 * ShowJieSuan_PanelInfo, a short wait and ShowResult. From there ResetCurrLevel or LoadNextLevel
 * leads back into LoadLevel. IsTest plays a level already placed in the scene and leaves out the
 * ads of that cycle.
 */
#include "game/facade/game_facade.h"

#include <array>
#include <charconv>
#include <optional>

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/res/resources.h"
#include "flow/music_manager.h"
#include "game/ads/tou_tiao_ads_mgr.h"
#include "game/base/atlas_sprite.h"
#include "game/base/player_options.h"
#include "game/base/tag_tool.h"
#include "game/hints/tip_mgr.h"
#include "game/inventory/get_item_panel.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_inventory_tab.h"
#include "game/inventory/slot.h"
#include "game/ui/jie_suan_panel.h"
#include "game/ui/level_clock.h"
#include "game/ui/level_event.h"
#include "game/ui/level_panel.h"
#include "game/ui/top_panel.h"
#include "game/ui/ui_manager.h"
#include "tween/tween_manager.h"

namespace lk::game {
namespace {

constexpr const char* kVolumeKey = "_Volume";
constexpr const char* kBgVolumeKey = "_BGVolume";
constexpr const char* kBgMusicOnKey = "_IsBgMusicOn";
constexpr const char* kUI2 = "Sprites/main/UI2";
// Height and depth are shared by the camera's start position and its move targets, so a move
// between them changes only x.
constexpr float kCameraY = -0.98f;
constexpr float kCameraZ = -10.0f;
// Seconds between the end of a level and its result screen.
constexpr double kResultDelay = 0.8;
// The result screen's music: a short sting for a won or lost level, a theme for the game's end.
constexpr const char* kWinSting = "Audios/Music/sting_win";
constexpr const char* kLoseSting = "Audios/Music/sting_lose";
constexpr const char* kEndingMusic = "Audios/Music/ending";

// The panels the start-up pass finds (pushed and popped once each), in this order.
constexpr std::array<UIPanelType, 9> kStartupPanels = {UIPanelType::Level_Panel,
                                                       UIPanelType::ItemInventoryTab_Panel,
                                                       UIPanelType::TiShi_Mall_Panel,
                                                       UIPanelType::CaiDan_Panel,
                                                       UIPanelType::AD_Panel,
                                                       UIPanelType::Top_Panel,
                                                       UIPanelType::JieSuan_Panel,
                                                       UIPanelType::GetItem_Panel,
                                                       UIPanelType::XinShouJiaoCheng_Panel};

// The scene layout of each size type: right-move button, camera targets, camera start x.
enum class Targets { Unchanged, Common, Full };
// One row of the table below, picked by using a level's SizeType as the index. Unchanged leaves
// the move targets in the data flowchart as the previous level set them.
struct SizeLayout {
  bool rightShown;
  Targets targets;
  float cameraX;
};
constexpr std::array<SizeLayout, 5> kSizeLayouts = {{{false, Targets::Unchanged, 0.0f},
                                                     {true, Targets::Common, -3.75f},
                                                     {true, Targets::Full, -4.275f},
                                                     {true, Targets::Common, -3.75f},
                                                     {true, Targets::Common, -4.275f}}};

// Cuts at every dash, so a part cannot contain one: "win-a" gives "win" and "a", "a--b" gives an
// empty middle part. Text without a dash comes back whole, so there is at least one part and
// parts[0] can be read without a check.
std::vector<std::string> SplitDash(const std::string& s) {
  std::vector<std::string> parts;
  size_t begin = 0;
  for (size_t at = s.find('-'); at != std::string::npos; at = s.find('-', begin)) {
    parts.push_back(s.substr(begin, at - begin));
    begin = at + 1;
  }
  parts.push_back(s.substr(begin));
  return parts;
}

// The whole text must be the number: "12" gives 12, while "12a", " 12", an empty text and a value
// too large for T give none. Parsing does not depend on the device's locale.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// Accepts null so that callers can pass an optional button or image straight from its reference.
void SetObjectActive(const Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

void SetObjectActive(const Ref<GameObject>& go, bool active) {
  if (GameObject* g = go.Get()) g->SetActive(active);
}

std::shared_ptr<AudioClip> LoadClip(const std::string& path) {
  return Resources::Global().LoadClip(path);
}

// The Slot that holds the bar's last picked item view (its parent), or none.
Slot* SlotOfCurrItem() {
  // Any link of the chain may be absent: no bar, no item picked yet, or a view without a parent.
  // All of these give none.
  ItemInventoryTab* bar = ItemInventoryTab::Instance();
  Component* view = bar ? bar->CurrSlotUiItem.Get() : nullptr;
  Transform* parent = view ? view->transform()->parent() : nullptr;
  return parent ? parent->gameObject()->GetComponent<Slot>() : nullptr;
}

TouTiaoAdsMgr* Ads() {
  // Logs a missing manager here, so the ad methods further down only have to test the pointer.
  TouTiaoAdsMgr* ads = TouTiaoAdsMgr::Instance();
  if (!ads) log::Error("ads: no scene for the ad manager", log::Channel::Game);
  return ads;
}

}  // namespace

GameFacade::GameFacade() = default;
GameFacade::~GameFacade() = default;

// Caches the component and searches the scene by object name again once the cached one is gone.
// Callers must handle null, which comes back when the scene, the object or the component is
// absent.
GameFacade* GameFacade::Instance() {
  if (!_instance.Alive()) {
    Scene* scene = Scene::Current();
    GameObject* go = scene ? scene->Find(kObjectName) : nullptr;
    _instance = go ? go->GetComponent<GameFacade>() : nullptr;
  }
  return _instance.Get();
}

// Gives null as soon as the facade or the source is being destroyed, so code running during
// teardown does not reach a dying audio source.
AudioSource* GameFacade::MusicSource() const {
  if (IsDestroying()) return nullptr;
  AudioSource* bg = BgAC.Get();
  return bg && !bg->IsDestroying() ? bg : nullptr;
}

// Matches the id exactly, unlike FindLevelById, which gives the entry after it.
Level* GameFacade::LevelRecord(int id) {
  if (!mLevelSystem) return nullptr;
  for (const auto& level : mLevelSystem->Levels())
    if (level->Id == id) return level.get();
  return nullptr;
}

// This getter and the next three return what Start cached; they are null before that, and also
// when the panel was not found.
Top_Panel* GameFacade::TopPanel() const {
  return topPanel_.Get();
}
Level_Panel* GameFacade::LevelPanel() const {
  return levelPanel_.Get();
}
GetItem_Panel* GameFacade::GetItemPanel() const {
  return getItemPanel_.Get();
}
JieSuan_Panel* GameFacade::JieSuanPanel() const {
  return jieSuanPanel_.Get();
}

// ---------------------------------------------------------------------------------------------- start-up

void GameFacade::Awake() {
  // The frame rate is the frame loop's: 60 frames per second on every backend, so nothing to set here.
}

// The click animation is advanced from here, so it stands still when ClickAni is not set.
void GameFacade::Update() {
  if (ClickAnim* click = ClickAni.Get()) click->UpdateClickAni();
}

void GameFacade::Start() {
  // Multi-touch is off by construction: the event system follows one pointer.
  InitDataFlowchart();
  InitPrefsData();
  // Applied after the two calls above, so the stored defaults already exist on a first run.
  PlayerOptions::Apply();

  UIManager& ui = UIManager::Instance();
  // Each pop takes off the panel just pushed, which leaves the stack as it was. The pass must come
  // before the FindPanel calls below, whose four panels are all in this list.
  for (UIPanelType type : kStartupPanels) {
    ui.PushPanel(type);
    ui.PopPanel();
  }
  ui.PushPanel(UIPanelType::Home_Panel);

  // A missing panel and a panel of another class both end as null, and the code using the getters
  // checks for that.
  topPanel_ = dynamic_cast<Top_Panel*>(ui.FindPanel(UIPanelType::Top_Panel));
  jieSuanPanel_ = dynamic_cast<JieSuan_Panel*>(ui.FindPanel(UIPanelType::JieSuan_Panel));
  levelPanel_ = dynamic_cast<Level_Panel*>(ui.FindPanel(UIPanelType::Level_Panel));
  getItemPanel_ = dynamic_cast<GetItem_Panel*>(ui.FindPanel(UIPanelType::GetItem_Panel));

  // Until this point LoadLevel refuses with an error and GetCurrLevel gives null.
  mLevelSystem = std::make_unique<LevelSystem>(this);
  mLevelSystem->Init();

  Flowchart* fc = DataFlowchart.Get();
  if (fc) fc->SetBooleanVariable("IsTest", IsTest);
  // Test mode takes the home panel off again and puts up the playing panels, since the level is
  // already in the scene. TestModeInit comes last because it needs both mLevelSystem and the
  // cached top panel.
  if (IsTest) {
    ui.PopPanel();
    ui.PushPanel(UIPanelType::AD_Panel);
    ui.PushPanel(UIPanelType::Top_Panel);
    ui.PushPanel(UIPanelType::ItemInventoryTab_Panel);
    TestModeInit();
  }
}

void GameFacade::InitDataFlowchart() {
  SettingsStore& store = SettingsStore::Global();
  // Defaults are written only when none of the three keys exists. One stored key is enough to
  // leave all of them untouched, so a player's choice is not overwritten.
  if (!store.HasKey(kVolumeKey) && !store.HasKey(kBgVolumeKey) && !store.HasKey(kBgMusicOnKey)) {
    store.SetFloat(kVolumeKey, 0.4f);
    store.SetFloat(kBgVolumeKey, 0.2f);
    store.SetInt(kBgMusicOnKey, 1);
  }
  Flowchart* fc = DataFlowchart.Get();
  if (!fc) {
    log::DataError("GameFacade: no data flowchart (DataFlowchart); shared variables are unavailable",
                   log::Channel::Game);
    return;
  }
  fc->SetBooleanVariable("IsTest", IsTest);
  // This only reports a wrong setup early; the values are written later by SetFullCamareMovePos
  // and SetCommonCamareMovePos.
  for (const char* key : {"CamareRMove", "CamareR2Move", "CamareLMove"}) {
    const Variable* v = fc->GetVariable(key);
    if (!v || v->type() != VariableType::Vector3)
      log::DataError(std::string("data flowchart: no vector3 variable \"") + key + "\"", log::Channel::Flow);
  }
}

void GameFacade::InitPrefsData() {
  SettingsStore& store = SettingsStore::Global();
  // Existing values are kept. Zero means the tutorial panel has not been shown yet: LoadLevel
  // tests for it and then stores 1.
  if (!store.HasKey(TagTool::Prefs_FirstEnterLevel)) store.SetInt(TagTool::Prefs_FirstEnterLevel, 0);
  if (!store.HasKey(TagTool::FirstPlayOpeningAni)) store.SetInt(TagTool::FirstPlayOpeningAni, 1);
}

// Sets up the level found in the scene without loading anything. The object's name must equal a
// level name in the catalogue, otherwise an error is logged and the level setup is left out.
void GameFacade::TestModeInit() {
  HideZzScence();
  GameObject* placed = FindTestLevelObject();
  Level* level = placed && mLevelSystem ? mLevelSystem->FindLevelbyName(placed->name()) : nullptr;
  if (!level) {
    log::DataError(placed ? "test mode: no level named \"" + placed->name() + "\" in the catalogue"
                          : std::string("test mode: no scene object tagged \"Level\""),
                   log::Channel::Game);
    return;
  }
  if (mLevelSystem->CurrLevel()) mLevelSystem->SetCurrLevel(level);
  if (Top_Panel* top = TopPanel()) SetObjectActive(top->LMove_Bt.Get(), false);
  SetLevelInitData(level);
  if (Top_Panel* top = TopPanel())
    if (Text* num = top->LevelNum_Text.Get()) num->SetText(std::to_string(level->Id));
}

// ------------------------------------------------------------------------------- catalogue pass-throughs

Level* GameFacade::GetCurrLevel() {
  return mLevelSystem ? mLevelSystem->CurrLevel() : nullptr;
}

const std::vector<Ref<LevelEvent>>& GameFacade::GetlevelGoList() const {
  // Static so that the returned reference stays valid when there is no level system yet.
  static const std::vector<Ref<LevelEvent>> kNone;
  return mLevelSystem ? mLevelSystem->LevelGOList() : kNone;
}

void GameFacade::UpdateLevelInfo2(Level* l) {
  if (mLevelSystem) mLevelSystem->UpdateLevelInfo2(l);
}

// ---------------------------------------------------------------------------- data flowchart services

Block* GameFacade::FindDataFCBlock(const std::string& blockName) const {
  Flowchart* fc = DataFlowchart.Get();
  return fc ? fc->FindBlock(blockName) : nullptr;
}

void GameFacade::BlockStartExecution(const std::string& blockName) {
  Block* block = FindDataFCBlock(blockName);
  // Also taken when there is no data flowchart, since the lookup then gives null; past this test
  // DataFlowchart is known to be set.
  if (!block) {
    log::Info("没找到Block" + blockName, log::Channel::Flow);
    return;
  }
  DataFlowchart->ExecuteBlock(block);
}

// Reads "name-value-type": "Speed-1.5-f" sets the float variable Speed to 1.5 and "Open-1-b" sets
// Open to true. Parts after the third are ignored.
void GameFacade::SetDataFCVar(const std::string& s) {
  const std::vector<std::string> parts = SplitDash(s);
  if (parts.size() < 3) {
    log::Error("传入的字符，解析后总长度小于3", log::Channel::Flow);
    return;
  }
  Flowchart* fc = DataFlowchart.Get();
  if (!fc) {
    log::Error("SetDataFCVar: no data flowchart", log::Channel::Flow);
    return;
  }
  const std::string& name = parts[0];
  const std::string& value = parts[1];
  const std::string& type = parts[2];
  if (type == "f" || type == "i") {
    // Stays empty when parsing fails, so both number types share one error path. "2.5" with type
    // "i" fails, because the whole-number parser stops at the dot.
    std::optional<float> number;
    if (type == "f") {
      number = ParseNumber<float>(value);
    } else if (auto whole = ParseNumber<int>(value)) {
      number = static_cast<float>(*whole);  // a whole number into a float variable, as the data expects
    }
    if (!number) {
      log::Error("SetDataFCVar: \"" + value + "\" is not a " + (type == "f" ? "number" : "whole number"),
                 log::Channel::Flow);
      return;
    }
    fc->SetFloatVariable(name, *number);
  } else if (type == "b") {
    // Only "0" and "1" count as booleans; other text leaves the variable as it is.
    if (value == "0") fc->SetBooleanVariable(name, false);
    if (value == "1") fc->SetBooleanVariable(name, true);
  }
}

void GameFacade::ChangeBGAC(const std::string& path) {
  // Tested before loading, so a clip is not fetched when nothing could play it.
  AudioSource* source = BgAC.Get();
  if (!source) {
    log::Error("ChangeBGAC: no background-music source (BgAC)", log::Channel::Audio);
    return;
  }
  source->SetClip(LoadClip(path));
  source->Play();
}

// The three x targets lie 8.55 apart: -4.275, 4.275 and 12.825. The left one equals the camera
// start of the layout row that uses Full.
void GameFacade::SetFullCamareMovePos() {
  if (Flowchart* fc = DataFlowchart.Get()) {
    fc->SetVector3Variable("CamareRMove", {4.275f, kCameraY, kCameraZ});
    fc->SetVector3Variable("CamareR2Move", {12.825f, kCameraY, kCameraZ});
    fc->SetVector3Variable("CamareLMove", {-4.275f, kCameraY, kCameraZ});
  }
}

// The narrower spacing: the x targets lie 7.5 apart, at -3.75, 3.75 and 11.25.
void GameFacade::SetCommonCamareMovePos() {
  if (Flowchart* fc = DataFlowchart.Get()) {
    fc->SetVector3Variable("CamareRMove", {3.75f, kCameraY, kCameraZ});
    fc->SetVector3Variable("CamareR2Move", {11.25f, kCameraY, kCameraZ});
    fc->SetVector3Variable("CamareLMove", {-3.75f, kCameraY, kCameraZ});
  }
}

// ---------------------------------------------------------------------------------------- level run

void GameFacade::LoadLevel(Level* level, bool /*IsByKey*/) {
  if (!level || !mLevelSystem) {
    log::Error("LoadLevel without a level or before start-up", log::Channel::Game);
    return;
  }
  // Read before LoadLevelGo can change the current level, and before the unlock test, so a call
  // for a locked level records it too. A locked level then changes nothing else: panels, music and
  // inventory stay as they are.
  if (Level* current = GetCurrLevel()) lastLevelId = current->Id;
  if (!level->UnLock) return;
  // The level's atlases whose pixels are not in memory decode on the worker thread beside the panels, the
  // level's objects and its first update; the first frame's draw takes them (or decodes itself what the
  // worker has not started), so a level entered cold decodes two atlases at once.
  mLevelSystem->PrefetchLevelGo(level->Name);
  // Saves pending progress before the running level is torn down.
  mLevelSystem->SaveIfUnsaved();

  MusicManager::Instance().StopMusic();
  UIManager& ui = UIManager::Instance();
  // Clears whatever was open, then builds the playing stack from back to front. Top_Panel goes on
  // last and is therefore the front panel.
  ui.PopAllPanel();
  ui.PushPanel(UIPanelType::ItemInventoryTab_Panel);
  ui.PushPanel(UIPanelType::AD_Panel);
  ui.PushPanel(UIPanelType::Top_Panel);

  // Emptied before the new level's objects are loaded, so items from the previous level are not
  // carried over.
  if (ItemInventoryTab* bar = ItemInventoryTab::Instance())
    bar->RemoveAllItem();
  else
    log::Error("no inventory bar (ItemInventoryTab_Panel) to empty", log::Channel::Game);

  // The setup depends on the objects having loaded; on failure the camera, buttons and blockers
  // stay as they are. The left-move button is hidden because a level begins on screen 1, and the
  // blockers come off last, once the scene is arranged.
  if (mLevelSystem->LoadLevelGo(level->Name)) {
    if (Top_Panel* top = TopPanel()) SetObjectActive(top->LMove_Bt.Get(), false);
    SetLevelInitData(level);
    HideZzScence();
  }
  if (mLevelSystem->CurrLevel()) mLevelSystem->SetCurrLevel(level);

  if (TipMgr* tips = TipMgr::Instance()) {
    tips->ResetTipUIInfo();
    tips->ChangeTiShi_Bt();
  } else {
    log::Error("no hint manager (TipMgr on TiShi_Mall_Panel)", log::Channel::Game);
  }

  // Test mode ends here, without the tutorial and without ads.
  if (IsTest) return;
  // The flag limits the settings lookup to the first load of this run, and the stored key limits
  // the tutorial to once across runs. It is pushed after the playing panels so that it lies in
  // front of them.
  if (firstLoadLevel) {
    firstLoadLevel = false;
    SettingsStore& store = SettingsStore::Global();
    if (store.GetInt(TagTool::Prefs_FirstEnterLevel, 0) == 0) {
      ui.PushPanel(UIPanelType::XinShouJiaoCheng_Panel);
      store.SetInt(TagTool::Prefs_FirstEnterLevel, 1);
    }
  }
  ShowBannerAds();
  // Only loaded here; ShowResult shows it when the level ends, so it has the playing time to
  // arrive.
  LoadCubeAd();
}

void GameFacade::PrefetchLevel(const Level& level) {
  // A locked level is passed over because LoadLevel would refuse it anyway.
  if (mLevelSystem && level.UnLock) mLevelSystem->PrefetchLevelGo(level.Name);
}

void GameFacade::SetLevelInitData(Level* level) {
  if (!level) return;
  Top_Panel* top = TopPanel();
  Flowchart* fc = DataFlowchart.Get();
  // An unknown SizeType skips the layout, so the camera and buttons stay where they were, but the
  // screen number, clock and level badge below are still reset. For SizeType 2 the right-move
  // button is shown, the Full targets are set, the camera goes to (-4.275, -0.98, -10) and
  // CurrScreenType becomes 2.
  if (level->SizeType >= 0 && level->SizeType < static_cast<int>(kSizeLayouts.size())) {
    const SizeLayout& layout = kSizeLayouts[static_cast<size_t>(level->SizeType)];
    if (top) SetObjectActive(top->RMove_Bt.Get(), layout.rightShown);
    if (layout.targets == Targets::Common) SetCommonCamareMovePos();
    if (layout.targets == Targets::Full) SetFullCamareMovePos();
    if (Camera* cam = Camera::Main())
      cam->transform()->SetPosition({layout.cameraX, kCameraY, kCameraZ});
    else
      log::Error("SetLevelInitData: no main camera to place", log::Channel::Game);
    if (fc) fc->SetIntegerVariable("CurrScreenType", level->SizeType);
  }
  if (fc) fc->SetIntegerVariable("CurrScreen", 1);
  if (!top) return;

  if (Image* hand = top->Zhen_Img.Get()) {
    // A tween still turning the hand would undo the reset below, so it is stopped first. The angle
    // itself is reset for untimed levels as well.
    if (level->NeedTime)
      if (TweenManager* tweens = TweenManager::Current()) tweens->StopAll(TweenQuery(hand->gameObject()));
    hand->transform()->SetLocalEulerAngles({0, 0, 0});
  }
  // Reset for every level, timed or not, so no time from the previous one remains; the image in
  // the next line appears only with NeedTime.
  if (LevelClock* clock = LevelClock::Instance()) clock->Reset();
  SetObjectActive(top->Zhong_Img.Get(), level->NeedTime);

  if (Text* num = top->LevelNum_Text.Get()) {
    Transform* badge = num->transform()->parent();
    // The last level shows no number: its badge, the text's parent object, is hidden and the text
    // is left alone. For another level the badge is switched on again, since an earlier call may
    // have hidden it.
    const bool last = mLevelSystem && mLevelSystem->IsLastLevel(level);
    if (badge) badge->gameObject()->SetActive(!last);
    if (!last) num->SetText(std::to_string(level->Id));
  }
}

void GameFacade::ShowZzScence() {
  SetObjectActive(ZZ, true);
  SetObjectActive(UiZZ, true);
  // If an item is picked, its slot's IsEndDrag is set along with the blockers; HideZzScence clears
  // it again.
  InventoryManager* inventory = InventoryManager::Instance();
  if (inventory && inventory->IsPickedItem())
    if (Slot* slot = SlotOfCurrItem()) slot->IsEndDrag = true;
}

void GameFacade::HideZzScence() {
  // Cleared without asking whether an item is picked, so the flag does not outlast the blockers
  // when the item was put down meanwhile.
  if (Slot* slot = SlotOfCurrItem()) slot->IsEndDrag = false;
  SetObjectActive(ZZ, false);
  SetObjectActive(UiZZ, false);
}

GameObject* GameFacade::FindTestLevelObject() const {
  Scene* s = scene();
  return s ? s->FindWithTag("Level") : nullptr;
}

// In test mode ResetCurrLevel and LoadNextLevel call this first, so that GetCurrLevel gives the
// level placed in the scene. A level found here implies that mLevelSystem exists.
void GameFacade::MakeTestLevelCurrent() {
  GameObject* placed = FindTestLevelObject();
  Level* level = placed && mLevelSystem ? mLevelSystem->FindLevelbyName(placed->name()) : nullptr;
  if (level)
    mLevelSystem->SetCurrLevel(level);
  else
    log::DataError("test mode: no catalogue level for the scene object tagged \"Level\"", log::Channel::Game);
}

void GameFacade::ResetCurrLevel() {
  // Test mode has no ad to hide, because ShowResult does not show one there. Without a current
  // level, LoadLevel gets null and logs it.
  if (IsTest) {
    MakeTestLevelCurrent();
    LoadLevel(GetCurrLevel(), false);
    return;
  }
  LoadLevel(GetCurrLevel(), false);
  HideCubeAd();
}

void GameFacade::LoadNextLevel() {
  if (IsTest)
    MakeTestLevelCurrent();
  else
    HideCubeAd();
  Level* current = GetCurrLevel();
  // A current level also proves that mLevelSystem is set, since GetCurrLevel gives null without
  // it; the next line relies on that.
  if (!current) return;
  // FindLevelById(id) is the entry after level id, across gaps in the ids; past the end it reports and
  // gives none.
  if (Level* next = mLevelSystem->FindLevelById(current->Id)) LoadLevel(next, false);
}

void GameFacade::RemoveLevelGo() {
  if (Level* current = GetCurrLevel()) mLevelSystem->RemoveLevelGo(current->Name);
}

// The id arrives as text because the method is called by name with a string argument. "7" stores
// item 7, while "7b" is logged and neither plays the sound nor stores anything.
void GameFacade::StoreItem(const std::string& id) {
  std::optional<int> itemId = ParseNumber<int>(id);
  if (!itemId) {
    log::Error("StoreItem: \"" + id + "\" is not an item id", log::Channel::Game);
    return;
  }
  MusicManager::Instance().PlaySound(LoadClip("Audios/Get"), EffectVolume());
  if (ItemInventoryTab* bar = ItemInventoryTab::Instance())
    bar->StoreItem(*itemId);
  else
    log::Error("StoreItem: no inventory bar (ItemInventoryTab_Panel)", log::Channel::Game);
}

void GameFacade::ShowJieSuan_PanelInfo(const std::string& res) {
  // Checked before the routine starts, since ShowResult reads parts[1] without testing the size.
  if (SplitDash(res).size() < 2) {
    log::Error("result text \"" + res + "\" needs an outcome and a picture (win-<picture>)",
               log::Channel::Game);
    return;
  }
  StartRoutine(JieSuanRoutine(res));
}

// Takes the text by value because the coroutine outlives the call that started it; a reference
// could dangle after the wait.
Routine GameFacade::JieSuanRoutine(std::string res) {
  // The blockers go up before the wait, so they already cover the scene and the interface during
  // the 0.8 seconds. A following LoadLevel takes them down.
  ShowZzScence();
  // The level is decided: its clock (if it runs one) has nothing left to count.
  if (LevelClock* clock = LevelClock::Instance()) clock->Stop();
  const std::vector<std::string> parts = SplitDash(res);
  co_await WaitForSeconds(kResultDelay);
  ShowResult(parts);
}

// Needs at least two parts, the outcome and the picture name, as checked in ShowJieSuan_PanelInfo.
void GameFacade::ShowResult(const std::vector<std::string>& parts) {
  MusicManager::Instance().StopMusic();
  // The sting plays alone; every way on from the result screen closes the level, whose music command
  // then starts the home theme again (or the next level's own).
  if (AudioSource* bg = BgAC.Get()) bg->Stop();
  // The outcome is kept in the member isLose. A word other than "lose" or "win" leaves it at the
  // previous result, and that value picks the branch below.
  if (parts[0] == "lose") isLose = true;
  if (parts[0] == "win") isLose = false;

  UIManager& ui = UIManager::Instance();
  // Takes off the front panel and puts the result in its place; the panels beneath stay on the
  // stack.
  ui.PopPanel();
  ui.PushPanel(UIPanelType::JieSuan_Panel);
  if (!IsTest) {
    // The ad loaded by LoadLevel takes over from the banner; ResetCurrLevel and LoadNextLevel hide
    // it again.
    ShowCubeAd();
    HideBannerAds();
  }

  JieSuan_Panel* panel = JieSuanPanel();
  if (!panel) {
    log::Error("result: no result panel (JieSuan_Panel)", log::Channel::Game);
    return;
  }
  // Fills the two pictures from different atlases. For "win-a", Result_Img2 gets "a" from UI2 and
  // Result_Img1 gets "clear" from UI1, each at its natural size. Capturing by reference is fine
  // because the lambda is used only within this call.
  auto setPictures = [&](const char* outcome) {
    if (Image* img = panel->Result_Img2.Get()) {
      img->sprite = FolderAtlasSprite(kUI2, parts[1]);
      img->SetNativeSize();
    }
    if (Image* img = panel->Result_Img1.Get()) {
      img->sprite = AtlasSprite(TagTool::UI1, outcome);
      img->SetNativeSize();
    }
  };

  if (isLose) {
    setPictures("gameover");
    MusicManager::Instance().PlaySound(LoadClip(kLoseSting), EffectVolume());
    // A lost level offers no way forward. All three buttons are set explicitly because the panel
    // is reused and keeps the state of the previous result.
    ShowButton(panel->NextStage_Bt, false);
    ShowButton(panel->ResetLevel_Bt, true);
    ShowButton(panel->ZhuYe_Bt, true);
    return;
  }

  isLose = false;
  setPictures("clear");
  Level* current = GetCurrLevel();
  const bool lastLevel = mLevelSystem && mLevelSystem->IsLastLevel(current);
  // The last level won is the end of the game: its result screen plays the ending theme instead.
  if (lastLevel)
    ChangeBGAC(kEndingMusic);
  else
    MusicManager::Instance().PlaySound(LoadClip(kWinSting), EffectVolume());
  // Without a current level there is nothing to unlock or prefetch, and the buttons keep their
  // state.
  if (!current) return;
  if (lastLevel) {
    // There is no level after this one, so the next button is hidden; the other two are left as
    // they were.
    if (!current->UsedUnLockNewLv) UpdateLevelInfo2(current);
    ShowButton(panel->NextStage_Bt, false);
    return;
  }
  // Comes before the prefetch because PrefetchLevel passes over a level that is still locked at
  // that moment.
  if (!current->UsedUnLockNewLv) UpdateLevelInfo2(current);
  // The next level is the likely tap from here: its atlases decode while the result is shown.
  if (Level* next = mLevelSystem ? mLevelSystem->FindLevelById(current->Id) : nullptr) PrefetchLevel(*next);
  ShowButton(panel->NextStage_Bt, true);
  ShowButton(panel->ResetLevel_Bt, true);
  ShowButton(panel->ZhuYe_Bt, true);
}

// Follows the data flowchart's "Volume" at each call, so a change applies from the next sound on;
// without a flowchart sounds play at full volume.
float GameFacade::EffectVolume() const {
  Flowchart* fc = DataFlowchart.Get();
  return fc ? fc->GetFloatVariable("Volume") : 1.0f;
}

// ------------------------------------------------------------------------------------------- wiring

void GameFacade::GoHomePanel() {
  // Saved before the panels go, as LoadLevel does. The level's objects are not removed here.
  if (mLevelSystem) mLevelSystem->SaveIfUnsaved();
  UIManager& ui = UIManager::Instance();
  ui.PopAllPanel();
  ui.PushPanel(UIPanelType::Home_Panel);
}

void GameFacade::OpenMenu() {
  // Pushed over the open panels, so the level's own panels remain on the stack below it.
  UIManager::Instance().PushPanel(UIPanelType::CaiDan_Panel);
}

void GameFacade::CloseTopPanel() {
  // Pops whichever panel is in front, so it closes the right one only while that panel is the
  // topmost.
  UIManager::Instance().PopPanel();
}

// ---------------------------------------------------------------------------------------------- ads

void GameFacade::ShowBannerAds() {
  // As in the other ad methods, a missing manager turns the call into a logged no-op and the game
  // goes on.
  if (TouTiaoAdsMgr* ads = Ads()) ads->ShowBannerAd();
}
void GameFacade::HideBannerAds() {
  if (TouTiaoAdsMgr* ads = Ads()) ads->HideBannerAd();
}
void GameFacade::ShowCubeAd() {
  if (TouTiaoAdsMgr* ads = Ads()) ads->ShowCubeAd();
}
void GameFacade::HideCubeAd() {
  if (TouTiaoAdsMgr* ads = Ads()) ads->HideCubeAd();
}
void GameFacade::LoadCubeAd() {
  if (TouTiaoAdsMgr* ads = Ads()) ads->LoadCubeAd();
}
void GameFacade::OnWatchAd_ByGetTextTipBtn() {
  if (TouTiaoAdsMgr* ads = Ads()) ads->OnWatchAd_ByGetTextTipBtn();
}
void GameFacade::OnWatchAd_ByGetAnswerTipBtn() {
  if (TouTiaoAdsMgr* ads = Ads()) ads->OnWatchAd_ByGetAnswerTipBtn();
}

void GameFacade::Reflect(TypeBuilder<GameFacade>& t) {
  // The method strings are the names by which these actions can be called from data, so changing
  // one breaks the data that uses it. The bound methods take either no argument or one string,
  // which is why ids and variable settings are passed as text.
  t.Field("IsTest", &GameFacade::IsTest)
      .Field("DataFlowchart", &GameFacade::DataFlowchart)
      .Field("ZZ", &GameFacade::ZZ)
      .Field("UiZZ", &GameFacade::UiZZ)
      .Field("BgAC", &GameFacade::BgAC)
      .Field("ClickAni", &GameFacade::ClickAni)
      .Method("ShowJieSuan_PanelInfo", &GameFacade::ShowJieSuan_PanelInfo)
      .Method("StoreItem", &GameFacade::StoreItem)
      .Method("SetDataFCVar", &GameFacade::SetDataFCVar)
      .Method("ChangeBGAC", &GameFacade::ChangeBGAC)
      .Method("BlockStartExecution", &GameFacade::BlockStartExecution)
      .Method("LoadNextLevel", &GameFacade::LoadNextLevel)
      .Method("ResetCurrLevel", &GameFacade::ResetCurrLevel)
      .Method("GoHomePanel", &GameFacade::GoHomePanel)
      .Method("OpenMenu", &GameFacade::OpenMenu)
      .Method("CloseTopPanel", &GameFacade::CloseTopPanel)
      .Method("ShowZzScence", &GameFacade::ShowZzScence)
      .Method("HideZzScence", &GameFacade::HideZzScence)
      .Method("OnWatchAd_ByGetTextTipBtn", &GameFacade::OnWatchAd_ByGetTextTipBtn)
      .Method("OnWatchAd_ByGetAnswerTipBtn", &GameFacade::OnWatchAd_ByGetAnswerTipBtn);
}

// Switches only the scene's blocker. Unlike ShowZzScence and HideZzScence, it leaves UiZZ and the
// picked item's slot untouched.
void GameFacade::SetSceneBlocker(bool shown) {
  if (GameObject* zz = ZZ.Get()) zz->SetActive(shown);
}

}  // namespace lk::game
