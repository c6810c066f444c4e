/*
 * Points process-wide state (resource roots, data folder, current scene and tweens, log output) at
 * objects the test owns and lets go of it again at the end, so two beds should not be alive at
 * once. In the scene fixture, SetUp registers types and writes atlases, but builds no objects. A
 * test may then edit levels, and must call Build before it uses a helper that reads the facade or
 * a panel. Build writes the level files, creates objects from the canvas down, wires their
 * references and runs one frame. After that, time moves only through Frames or Seconds.
 */
#pragma once
// The game tests' scene. GameTestBed is what every game test stands on: a temporary folder with the
// test's resources (the only resource root while it lives) and its data folder, a current scene with a
// frame loop and tweens, a fresh panel stack, and writers for resource files. GameSceneTest builds on it
// a small main scene in code: "UICanvas" with the facade and every panel, the data flowchart, the
// blockers, a camera and a sprite cache, over a level list, level templates and atlases. Shared by the
// facade, ui, inventory and command tests.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/res/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_types.h"
#include "flow/flowchart.h"
#include "game/ads/register_types.h"
#include "game/ads/tou_tiao_ads_mgr.h"
#include "game/base/p_texture_mgr.h"
#include "game/facade/game_facade.h"
#include "game/facade/register_types.h"
#include "game/hints/register_types.h"
#include "game/hints/ti_shi_mall_panel.h"
#include "game/hints/tip_mgr.h"
#include "game/inventory/get_item_panel.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_inventory_tab.h"
#include "game/inventory/item_inventory_tab_panel.h"
#include "game/inventory/register_types.h"
#include "game/inventory/slot.h"
#include "game/ui/ad_panel.h"
#include "game/ui/cai_dan_panel.h"
#include "game/ui/home_panel.h"
#include "game/ui/jie_suan_panel.h"
#include "game/ui/level_event.h"
#include "game/ui/level_panel.h"
#include "game/ui/register_types.h"
#include "game/ui/top_panel.h"
#include "game/ui/ui_manager.h"
#include "game/ui/xin_shou_jiao_cheng_panel.h"
#include "support/resource_roots.h"
#include "support/temp_folder.h"
#include "tween/tween_manager.h"

namespace lk::game::test {
namespace fs = std::filesystem;

/// Counts its runs and continues: placed after a command, it shows whether the block went on.
class Probe : public Command {
 public:
  int entered = 0;
  void OnEnter() override {
    // Counted before Continue, so the number already includes this run if later commands execute
    // inside that call.
    ++entered;
    Continue();
  }
};

/// One level of the test catalogue.
struct TestLevel {
  // Catalogues fill these by position, so the field order matters: {1, true} means sizeType 1 with
  // needTime set, and everything left out stays false.
  int sizeType = 0;
  bool needTime = false;
  bool unlock = false;
  bool pass = false;
  bool used = false;
};

class GameTestBed {
 public:
  // The initialisers lean on the declaration order of the members: folder comes first, then root,
  // res and data are derived from it, and roots takes res last.
  GameTestBed() : root(folder.Path()), res(root / "res"), data(root / "data"), roots({res.string()}) {
    log::SetStderrEnabled(false);
    fs::create_directories(res / "Jsons");
    fs::create_directories(data);
    WritePanelFile();
    SetDataFolder(data.string());
    tweens.MakeCurrent();
    scene.MakeCurrent();
  }
  ~GameTestBed() {
    // The destructor body runs before the members go, so objects in the scene are cleared while
    // the tweens, resource roots and temporary folder still exist.
    scene.Clear();
    tweens.Clear();
    // Changed only after both clears, so anything written to the data folder while objects go away
    // still lands in the temporary one.
    SetDataFolder("");
    log::SetStderrEnabled(true);
  }
  // Not copyable: loop is bound to this bed's own scene, and the scene and tweens were made
  // current from inside this object.
  GameTestBed(const GameTestBed&) = delete;
  GameTestBed& operator=(const GameTestBed&) = delete;

  /// Writes a file, making its folders.
  static void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file can be read as soon as Write returns. Binary mode keeps line ends as given.
    std::ofstream(p, std::ios::binary) << text;
  }
  /// The panel file: every panel type at "Prefabs/UI/<type>".
  void WritePanelFile() {
    std::string s = "{\"infoList\":[";
    for (size_t i = 0; i < kUIPanelTypeNames.size(); ++i)
      s += std::string(i ? "," : "") + "{\"panelTypeString\":\"" + std::string(kUIPanelTypeNames[i]) +
           "\",\"path\":\"Prefabs/UI/" + std::string(kUIPanelTypeNames[i]) + "\"}";
    Write(res / "Jsons" / "UIPanelType.json", s + "]}");
  }
  /// An atlas of 4x4 white sprites side by side.
  void WriteAtlas(const std::string& path, const std::vector<std::string>& names) {
    // Both files are named after the last part of path: "Sprites/main/UI1" gives UI1.png and
    // UI1.atlas.json in Sprites/main. The JSON names the picture by bare file name, so the two
    // must stay side by side.
    const fs::path base = res / path;
    // Needed here because the PNG is written before Write makes any folder.
    fs::create_directories(base.parent_path());
    const int w = 4 * static_cast<int>(names.size());
    // Width times 4 rows times 4 channels, all 255 for opaque white. Seven names give a picture 28
    // pixels wide, 448 bytes in all, with rows of 112 bytes.
    std::vector<unsigned char> px(static_cast<size_t>(w) * 4 * 4, 255);
    const std::string png = base.filename().string() + ".png";
    stbi_write_png((base.parent_path() / png).c_str(), w, 4, 4, px.data(), w * 4);
    std::string json = "{\"texture\":\"" + png + "\",\"sprites\":[";
    // Sprite i starts at x = 4 * i, so the third name is at x 8. Names go into the JSON unescaped
    // and must not hold quotes or backslashes.
    for (size_t i = 0; i < names.size(); ++i)
      json += std::string(i ? "," : "") + "{\"name\":\"" + names[i] + "\",\"x\":" + std::to_string(4 * i) +
              ",\"y\":0,\"w\":4,\"h\":4}";
    Write(base.parent_path() / (base.filename().string() + ".atlas.json"), json + "]}");
  }

  // Declared first so that it is destroyed last, after everything that may still use files in it.
  lk::test::TempFolder folder{"lk-game"};
  fs::path root, res, data;
  lk::test::ScopedResourceRoots roots;
  Scene scene;
  // Holds on to scene, so it must stay declared after it.
  FrameLoop loop{scene};
  TweenManager tweens;
  // Both stay null in a bare bed; GameSceneTest::Build fills them.
  GameFacade* facade = nullptr;
  Flowchart* dataFc = nullptr;
};

class GameSceneTest : public ::testing::Test, public GameTestBed {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    // Registration comes before any template is loaded, since template files name their components
    // by type, as the hint view's "TipEvent" does.
    RegisterUiTypes();
    RegisterCoreTypes();
    RegisterUiPanelTypes();
    RegisterInventoryTypes();
    RegisterHintTypes();
    RegisterAdsTypes();
    SetScreenSize(640, 1136);
    fs::create_directories(res / "Prefabs" / "Levels");
    WriteAtlas("Sprites/main/UI1", {"clear", "gameover", "wutishi", "youtishi", "unlock", "lock", "key0"});
    WriteAtlas("Sprites/main/UI2", {"d1_open", "d1_fail"});
    WriteAtlas("Sprites/Keys", {"1", "2", "3", "4"});
    WriteAtlas("Sprites/Tip", {"a1", "a2", "a3", "b1"});
    loop.AddSystem(&events);
    loop.AddSystem(&tweens);
    // The default catalogue: level 1 is unlocked with size type 0, level 2 needs time with size
    // type 1, and levels 3 and 4 have size types 2 and 4. Only level 1 starts unlocked.
    levels = {{0, false, true}, {1, true}, {2}, {4}};
  }

  void TearDown() override {
    // Clears here as well as in the bed's destructor, because events and levels belong to this
    // class and are already destroyed when that destructor runs.
    scene.Clear();
    tweens.Clear();
    ResetScreen();
  }

  /// The level list of `levels` and a template per level, named LevelN and tagged "Level".
  void WriteLevels() {
    std::string s = "[";
    for (size_t i = 0; i < levels.size(); ++i) {
      const TestLevel& l = levels[i];
      // Ids count from 1 while the vector counts from 0: levels[0] becomes Id 1, Name "Level1" and
      // the file Level1.json.
      const std::string id = std::to_string(i + 1);
      s += std::string(i ? "," : "") + "{\"Id\":" + id + ",\"Name\":\"Level" + id +
           "\",\"KeySprites\":\"Sprites/Keys\",\"UsedUnLockNewLv\":" + (l.used ? "true" : "false") +
           ",\"Pass\":" + (l.pass ? "true" : "false") + ",\"SizeType\":" + std::to_string(l.sizeType) +
           ",\"NeedTime\":" + (l.needTime ? "true" : "false") +
           ",\"UnLock\":" + (l.unlock ? "true" : "false") + "}";
      Write(res / "Prefabs" / "Levels" / ("Level" + id + ".json"),
            "{\"name\":\"Level" + id + "\",\"tag\":\"Level\"}");
    }
    Write(res / "Jsons" / "Level.json", s + "]");
  }

  // ---- scene ----
  GameObject* Ui(const std::string& name, Transform* parent) {
    // Every object made here gets a RectTransform, which lets callers such as BuildHintPanel fetch
    // it without a check.
    GameObject* go = scene.CreateObject(name, parent);
    EnsureRectTransform(go);
    return go;
  }
  template <class T>
  T* Panel(UIPanelType type) {
    // The object is named after its panel type, which is the name DrainStack reports. canvas must
    // already be set.
    GameObject* go = Ui(std::string(UIPanelTypeName(type)), canvas->transform());
    RectTransform* rt = EnsureRectTransform(go);
    // Anchors at opposite corners with no size delta make the panel fill its parent.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    // Added before the panel component, so the group is already on the object when the panel is
    // created.
    go->AddComponent<CanvasGroup>();
    return go->AddComponent<T>();
  }
  Button* AddButton(const std::string& name, Transform* parent) {
    GameObject* go = Ui(name, parent);
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
  }
  std::shared_ptr<Sprite> UiSprite(const std::string& name) {
    // The part before # is the atlas path and the part after it the sprite name, so the name must
    // be one SetUp wrote into UI1.
    return Resources::Global().LoadSprite(std::string("Sprites/main/UI1#") + name);
  }
  Flowchart* MakeDataFlowchart() {
    Flowchart* fc = scene.CreateObject("DataFlowchart")->AddComponent<Flowchart>();
    // Volume and BGVolume start at different values, so a test can tell which of the two was read.
    fc->AddVariable("Volume", VariableValue(0.5f));
    fc->AddVariable("BGVolume", VariableValue(0.25f));
    fc->AddVariable("IsTest", VariableValue(false));
    for (const char* key : {"CamareRMove", "CamareR2Move", "CamareLMove"})
      fc->AddVariable(key, VariableType::Vector3);
    fc->AddVariable("CurrScreen", VariableValue(0));
    fc->AddVariable("CurrScreenType", VariableValue(-1));
    fc->CreateBlock("Volume_Changed");
    return fc;
  }

  /// Builds the main scene (level buttons: one per catalogue level) and runs its first frame.
  void Build(bool isTest = false, const std::string& placedLevel = "") {
    WriteLevels();
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    scene.CreateObject("PTextureMgr")->AddComponent<PTextureMgr>();
    inventory = scene.CreateObject("InventoryManager_Empty")->AddComponent<InventoryManager>();
    dataFc = MakeDataFlowchart();
    // Made before the facade, so an object tagged like the level templates is already in the scene
    // when the facade is created.
    if (!placedLevel.empty()) scene.CreateObject(placedLevel)->SetTag("Level");

    canvas = scene.CreateObject("UICanvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    facade = canvas->AddComponent<GameFacade>();
    zz = Ui("ZZ", canvas->transform());
    uiZz = Ui("UiZZ", canvas->transform());

    levelPanel = Panel<Level_Panel>(UIPanelType::Level_Panel);
    Transform* lp = levelPanel->transform();
    GameObject* key = Ui("KeySprite_Img", lp);
    Image* keyImg = key->AddComponent<Image>();
    keyImg->sprite = UiSprite("key0");
    key->AddComponent<Button>();
    levelPanel->KeySprite_Img = keyImg;
    levelPanel->UnLockImg = UiSprite("unlock");
    levelPanel->LockImg = UiSprite("lock");
    levelPanel->LeftPage_Bt = AddButton("LeftPage_Bt", lp);
    levelPanel->RightPage_Bt = AddButton("RightPage_Bt", lp);
    levelPanel->LeftPage_Bt->gameObject()->SetActive(false);
    levelPanel->PageNum = Ui("PageNum", lp)->AddComponent<Text>();
    levelPanel->MaxPageNum = 2;
    // Page width and gap add up to 640, the screen width set in SetUp. The hint panel uses the
    // same pair.
    levelPanel->JianGe = 40;
    levelPanel->PageWidth = 600;
    GameObject* grid = Ui("ChangLevel_Grid", lp);
    levelPanel->ChangLevel_Grid = grid;
    for (size_t i = 0; i < levels.size(); ++i) {
      GameObject* b = Ui("Level_Bt" + std::to_string(i + 1), grid->transform());
      // The order fixes the child indices: Selected is child 0, which the next line switches off
      // by index.
      for (const char* child : {"Selected", "Num", "HideNum", "Unlock"}) Ui(child, b->transform());
      b->transform()->GetChild(0)->gameObject()->SetActive(false);  // no highlight until selected
      b->AddComponent<Image>();
      b->AddComponent<Button>();
      b->AddComponent<LevelEvent>();
    }

    itemPanel = Panel<ItemInventoryTab_Panel>(UIPanelType::ItemInventoryTab_Panel);
    bar = itemPanel->gameObject()->AddComponent<ItemInventoryTab>();
    BuildHintPanel();

    menu = Panel<CaiDan_Panel>(UIPanelType::CaiDan_Panel);
    GameObject* content = Ui("Content", menu->transform());
    menuButtons = Ui("Buttons", content->transform());
    GameObject* track = Ui("VolumeSlider", menu->transform());
    RectTransform* rt = EnsureRectTransform(track);
    // Both anchors sit on one corner, so the size delta is the real size, 400 by 40, and the
    // position counts from that corner: 320, 568 is half of the 640 by 1136 screen.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta({400, 40});
    rt->SetAnchoredPosition({320, 568});
    track->AddComponent<Image>();
    menu->VolumeSlider = track->AddComponent<Slider>();

    adPanel = Panel<AD_Panel>(UIPanelType::AD_Panel);

    top = Panel<Top_Panel>(UIPanelType::Top_Panel);
    top->RMove_Bt = AddButton("RMove_Bt", top->transform());
    top->LMove_Bt = AddButton("LMove_Bt", top->transform());
    top->Zhong_Img = Ui("Zhong_Img", top->transform())->AddComponent<Image>();
    top->Zhen_Img = Ui("Zhen_Img", top->transform())->AddComponent<Image>();
    top->TiShi_Bt = Ui("TiShi_Bt", top->transform())->AddComponent<Image>();
    GameObject* badge = Ui("LevelBadge", top->transform());
    top->LevelNum_Text = Ui("LevelNum_Text", badge->transform())->AddComponent<Text>();

    result = Panel<JieSuan_Panel>(UIPanelType::JieSuan_Panel);
    result->Result_Img1 = Ui("Result_Img1", result->transform())->AddComponent<Image>();
    result->Result_Img2 = Ui("Result_Img2", result->transform())->AddComponent<Image>();
    result->NextStage_Bt = AddButton("NextStage_Bt", result->transform());
    result->ZhuYe_Bt = AddButton("ZhuYe_Bt", result->transform());
    result->ResetLevel_Bt = AddButton("ResetLevel_Bt", result->transform());

    home = Panel<Home_Panel>(UIPanelType::Home_Panel);
    home->Start_Bt = AddButton("Start_Bt", home->transform());

    getItem = Panel<GetItem_Panel>(UIPanelType::GetItem_Panel);

    // The tutorial's animator sits on child 0 and must exist before the panel's creation step.
    GameObject* tutorialObject = Ui("XinShouJiaoCheng_Panel", canvas->transform());
    // Built by hand because Panel would add the panel component before the animator child could
    // exist.
    tutorialObject->AddComponent<CanvasGroup>();
    GameObject* ani = Ui("Ani", tutorialObject->transform());
    ani->AddComponent<Animator>()->AddState({XinShouJiaoCheng_Panel::kAniState});
    tutorial = tutorialObject->AddComponent<XinShouJiaoCheng_Panel>();
    // Added after Ani, which therefore remains child 0.
    tutorial->Close_Bt = AddButton("Close_Bt", tutorialObject->transform());

    // The facade component already exists, but its references are set only now; they must all be
    // in place before the first frame runs.
    facade->IsTest = isTest;
    facade->DataFlowchart = dataFc;
    facade->ZZ = zz;
    facade->UiZZ = uiZz;
    facade->BgAC = scene.CreateObject("BgMusic")->AddComponent<AudioSource>();
    Frames(1);
  }

  /// The hint panel with its three views, page buttons and the answer view template, and its manager.
  void BuildHintPanel() {
    tipPanel = Panel<TiShi_Mall_Panel>(UIPanelType::TiShi_Mall_Panel);
    Transform* p = tipPanel->transform();
    auto group = [&](const std::string& name, Transform* parent) {
      GameObject* go = Ui(name, parent);
      return go->AddComponent<CanvasGroup>();
    };
    tipPanel->Mall_Panel = group("Mall_Panel", p);
    tipPanel->TextTip_Panel = group("TextTip_Panel", p);
    tipPanel->AnwserTip_Panel = group("AnwserTip_Panel", p);
    Transform* answers = tipPanel->AnwserTip_Panel->transform();
    GameObject* grid = Ui("ChangTip_Grid", answers);
    tipPanel->ChangTip_Grid = grid->GetComponent<RectTransform>();
    tipPanel->TiShi_Left_Bt = AddButton("TiShi_Left_Bt", answers)->gameObject();
    tipPanel->TiShi_Right_Bt = AddButton("TiShi_Right_Bt", answers)->gameObject();
    tipPanel->GetTextTip_Bt = AddButton("GetTextTip_Bt", tipPanel->Mall_Panel->transform());
    tipPanel->GetAnswerTip_Bt = AddButton("GetAnswerTip_Bt", p);
    tipPanel->CheckAnswerTipBt = AddButton("CheckAnswerTipBt", tipPanel->TextTip_Panel->transform());
    tipPanel->AdWaiteTime_Text = Ui("AdWaiteTime_Text", p)->AddComponent<Text>();
    tipPanel->TextTip_Text = Ui("TextTip_Text", tipPanel->TextTip_Panel->transform())->AddComponent<Text>();
    tipPanel->Xts_yw_Img = Ui("Xts_yw_Img", p)->AddComponent<Image>();
    tipPanel->MoreGame_Img = Ui("MoreGame_Img", p)->AddComponent<Image>();
    tipPanel->PageWidth = 600;
    tipPanel->JianGe = 40;
    tips = tipPanel->gameObject()->AddComponent<TipMgr>();
    // The manager and the panel share one grid: this is the transform of the object behind
    // ChangTip_Grid.
    tips->ChangAnwserTip_Grid = grid->transform();
    // The file must be written before LoadTemplate below asks for it by the same path without the
    // extension.
    Write(
        res / "Prefabs" / "UI" / "AnswerTipView.json",
        R"({"name":"AnswerTipView","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"TipEvent"}],)"
        R"("children":[{"name":"Caption","components":[{"type":"RectTransform"},{"type":"Text"}]}]})");
    tips->AnwserTip_ImgTemplate = Resources::Global().LoadTemplate("Prefabs/UI/AnswerTipView");
  }

  void Frames(int n, float dt = kDt) { loop.Run(n, dt); }
  /// Runs frames until seconds of game time have passed.
  void Seconds(float s) { Frames(static_cast<int>(s / kDt) + 2); }

  // Without arguments this is the panel manager; with a name and a parent, Ui creates an object.
  UIManager& Ui() { return UIManager::Instance(); }
  BasePanel* TopOfStack() { return Ui().TopPanel(); }
  /// The stack's panels from the bottom, by object name; empties the stack (the manager shows only its top).
  std::vector<std::string> DrainStack() {
    std::vector<std::string> fromTop;
    while (BasePanel* p = Ui().TopPanel()) {
      // The name is taken before the pop, while the panel is still on top. With C above B above A
      // this collects C, B, A, and the return turns it round to A, B, C.
      fromTop.push_back(p->name());
      Ui().PopPanel();
    }
    return {fromTop.rbegin(), fromTop.rend()};
  }
  // Counts from 0, so LevelButton(0) belongs to level 1. An index past the end throws from at(),
  // which fails the test instead of reading beyond the list.
  LevelEvent* LevelButton(size_t i) { return facade->GetlevelGoList().at(i).Get(); }
  Level* LevelAt(size_t i) { return facade->mLevelSystem->Levels().at(i).get(); }
  static bool Shown(const BasePanel* p) {
    const CanvasGroup* g = p->canvasGroup.Get();
    // Alpha must be exactly 1, so a panel partway through a fade counts as not shown, as does one
    // without a group. p itself must not be null.
    return g && g->alpha == 1 && g->blocksRaycasts;
  }
  // Null counts as inactive in both overloads, so a test can pass the result of a lookup directly.
  static bool Active(const Component* c) { return c && c->gameObject()->activeSelf(); }
  static bool Active(const GameObject* g) { return g && g->activeSelf(); }
  /// The level object in the scene, by name, or none.
  GameObject* LevelObject(const std::string& name) { return scene.Find(name); }
  int AdRequests() {
    // Build adds no ads manager itself, so a missing one is read as no requests made.
    TouTiaoAdsMgr* ads = TouTiaoAdsMgr::Instance();
    return ads ? ads->RequestCount() : 0;
  }

  // Read when Build calls WriteLevels; later edits change neither the files nor the number of
  // level buttons.
  std::vector<TestLevel> levels;
  EventSystem events;

  // These pointers are null until Build sets them. The scene owns the objects, so they must not be
  // deleted here or used after the scene is cleared.
  Camera* camera = nullptr;
  InventoryManager* inventory = nullptr;
  GameObject* canvas = nullptr;
  GameObject* zz = nullptr;
  GameObject* uiZz = nullptr;
  Level_Panel* levelPanel = nullptr;
  ItemInventoryTab_Panel* itemPanel = nullptr;
  ItemInventoryTab* bar = nullptr;
  TiShi_Mall_Panel* tipPanel = nullptr;
  TipMgr* tips = nullptr;
  CaiDan_Panel* menu = nullptr;
  GameObject* menuButtons = nullptr;
  AD_Panel* adPanel = nullptr;
  Top_Panel* top = nullptr;
  JieSuan_Panel* result = nullptr;
  Home_Panel* home = nullptr;
  GetItem_Panel* getItem = nullptr;
  XinShouJiaoCheng_Panel* tutorial = nullptr;
};

}  // namespace lk::game::test
