/*
 * Tests the manager that keeps the stack of panels, finds panels under the canvas and reads their
 * paths from a JSON file. Recording panels write their callbacks to one shared journal, so a test
 * can compare the exact order of calls across several panels. Convention panels check the visible
 * result through their canvas groups instead. GetPanel searches and remembers, FindPanel answers
 * from what is remembered, and PushPanel looks a panel up before it touches the stack. Faulty data
 * and missing panels are expected to be logged and to leave the stack unchanged.
 */
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/res/resources.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/base_panel.h"
#include "game/ui/register_types.h"
#include "game/ui/ui_panel_info.h"
#include "support/game_scene.h"

namespace lk::game {
namespace {
namespace fs = std::filesystem;

// At file scope because AddComponent creates the panels without arguments, so they cannot be
// handed a place to write to. It outlives a test, hence the clear in SetUp; tests clear it again
// to judge later calls alone.
std::vector<std::string> journal;

// Writes every callback it gets, by panel object name.
class RecordingPanel : public BasePanel {
 public:
  void OnEnter() override { journal.push_back(name() + ".enter"); }
  void OnPause() override { journal.push_back(name() + ".pause"); }
  void OnResume() override { journal.push_back(name() + ".resume"); }
  void OnExit() override { journal.push_back(name() + ".exit"); }
};

// Follows the panel convention: shows on enter, hides on exit.
class ConventionPanel : public BasePanel {
 public:
  // Pause and resume are not overridden, so they stay as BasePanel defines them.
  void OnEnter() override { ShowPanel(); }
  void OnExit() override { HidePanel(); }
};

// Panels on the game test bed (its resources hold the panel file), under a canvas of their own.
class UIManagerTest : public ::testing::Test, public test::GameTestBed {
 protected:
  void SetUp() override {
    RegisterUiPanelTypes();
    canvas = scene.CreateObject("UICanvas");
    journal.clear();
    log::ClearRecords();
  }
  // Runs before the fixture's members are destroyed, so the panels go while the test bed is still
  // whole.
  void TearDown() override { scene.Clear(); }
  void WritePanelFile(const std::string& text) { Write(res / "Jsons" / "UIPanelType.json", text); }

  // Builds what the manager searches for: a child of the canvas, named exactly like its type, with
  // a panel component. The canvas group goes on first, so it is already there when the panel is
  // attached.
  template <class P = RecordingPanel>
  P* AddPanel(UIPanelType type) {
    GameObject* go = scene.CreateObject(std::string(UIPanelTypeName(type)), canvas->transform());
    go->AddComponent<CanvasGroup>();
    return go->AddComponent<P>();
  }
  void AddAllPanels() {
    // Relies on the enum values running from 0 without gaps.
    for (int i = 0; i < kUIPanelTypeCount; ++i) AddPanel(static_cast<UIPanelType>(i));
  }

  GameObject* canvas = nullptr;
};

using T = UIPanelType;

TEST(UIPanelTypeNames, EveryNameRoundTripsAndMatchingIsExact) {
  for (int i = 0; i < kUIPanelTypeCount; ++i) {
    auto type = static_cast<UIPanelType>(i);
    EXPECT_EQ(ParseUIPanelType(UIPanelTypeName(type)), type);
  }
  EXPECT_EQ(UIPanelTypeName(T::XinShouJiaoCheng_Panel), "XinShouJiaoCheng_Panel");
  // A different case or one trailing space is enough for no match, and the result is then empty.
  EXPECT_FALSE(ParseUIPanelType("level_panel"));
  EXPECT_FALSE(ParseUIPanelType("Level_Panel "));
  EXPECT_EQ(UIPanelTypeName(static_cast<UIPanelType>(10)), "");
}

TEST_F(UIManagerTest, PushPausesTheOneBelowAndPopResumesIt) {
  AddAllPanels();
  auto& ui = UIManager::Instance();
  ui.PushPanel(T::Home_Panel);
  ui.PushPanel(T::Level_Panel);
  EXPECT_EQ(ui.TopPanel(), ui.FindPanel(T::Level_Panel));
  ui.PopPanel();
  // The panel below is paused before the new one enters, and the top one exits before the one
  // below resumes, so the two are not live together at any point here.
  EXPECT_EQ(journal, (std::vector<std::string>{"Home_Panel.enter", "Home_Panel.pause", "Level_Panel.enter",
                                               "Level_Panel.exit", "Home_Panel.resume"}));
  EXPECT_EQ(ui.StackCount(), 1u);
}

TEST_F(UIManagerTest, PopOnAnEmptyStackCallsNoPanel) {
  AddAllPanels();
  auto& ui = UIManager::Instance();
  // These two calls meet a stack that has not held a panel yet. The pop after the clear meets one
  // that was filled and emptied again.
  ui.PopPanel();
  ui.PopAllPanel();
  ui.PushPanel(T::Top_Panel);
  ui.PopPanel();
  journal.clear();
  ui.PopPanel();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(ui.StackCount(), 0u);
}

TEST_F(UIManagerTest, PopAllOfSixExitsEachAndResumesEachNewTop) {
  AddAllPanels();
  auto& ui = UIManager::Instance();
  const T six[] = {T::Home_Panel, T::Level_Panel,  T::AD_Panel,
                   T::Top_Panel,  T::CaiDan_Panel, T::GetItem_Panel};
  for (T t : six) ui.PushPanel(t);
  journal.clear();
  ui.PopAllPanel();
  EXPECT_EQ(ui.StackCount(), 0u);
  // Popping all works like repeated single pops: a panel uncovered on the way is resumed before
  // its own exit. Six exits and five resumes, because GetItem_Panel was on top and had not been
  // paused.
  EXPECT_EQ(journal, (std::vector<std::string>{"GetItem_Panel.exit", "CaiDan_Panel.resume",
                                               "CaiDan_Panel.exit", "Top_Panel.resume", "Top_Panel.exit",
                                               "AD_Panel.resume", "AD_Panel.exit", "Level_Panel.resume",
                                               "Level_Panel.exit", "Home_Panel.resume", "Home_Panel.exit"}));
}

TEST_F(UIManagerTest, TheSameTypeTwiceIsOnePanelStandingTwice) {
  AddAllPanels();
  auto& ui = UIManager::Instance();
  BasePanel* a = ui.GetPanel(T::CaiDan_Panel);
  // Both entries refer to the same object, so the second push pauses that panel and then enters it
  // again. One pop removes one entry and the panel stays on top.
  ui.PushPanel(T::CaiDan_Panel);
  ui.PushPanel(T::CaiDan_Panel);
  EXPECT_EQ(ui.GetPanel(T::CaiDan_Panel), a);
  EXPECT_EQ(ui.StackCount(), 2u);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"CaiDan_Panel.enter", "CaiDan_Panel.pause", "CaiDan_Panel.enter"}));
  ui.PopPanel();
  EXPECT_EQ(ui.TopPanel(), a);
}

TEST_F(UIManagerTest, AFoundPanelIsRememberedAndNotSearchedForAgain) {
  RecordingPanel* top = AddPanel(T::Top_Panel);
  auto& ui = UIManager::Instance();
  // FindPanel does not search, so it gives null until GetPanel or a push has asked for the type.
  EXPECT_EQ(ui.FindPanel(T::Top_Panel), nullptr);  // never requested yet
  EXPECT_EQ(ui.GetPanel(T::Top_Panel), top);
  // Renamed and hidden away: a second search would fail, the remembered panel still answers.
  top->gameObject()->SetName("Elsewhere");
  top->gameObject()->SetActive(false);
  EXPECT_EQ(ui.GetPanel(T::Top_Panel), top);
  EXPECT_EQ(ui.FindPanel(T::Top_Panel), top);
}

TEST_F(UIManagerTest, APanelTypeWithoutItsObjectIsReportedAndLeavesTheStackAlone) {
  AddPanel(T::Home_Panel);
  GameObject* plain = scene.CreateObject("Top_Panel", canvas->transform());  // no panel component
  AddPanel(T::AD_Panel)->gameObject()->SetActive(false);                     // inactive when first asked
  auto& ui = UIManager::Instance();
  ui.PushPanel(T::Home_Panel);
  // Three ways to fail: no object at all, an object without a panel component, and an inactive
  // object. The log is cleared each round so that the message found belongs to this type.
  for (T t : {T::Level_Panel, T::Top_Panel, T::AD_Panel}) {
    log::ClearRecords();
    ui.PushPanel(t);
    EXPECT_TRUE(log::Contains(std::string(UIPanelTypeName(t)))) << UIPanelTypeName(t);
  }
  // There is no pause for the home panel, so the lookup must have failed before the current top
  // was touched.
  EXPECT_EQ(journal, (std::vector<std::string>{"Home_Panel.enter"}));
  EXPECT_EQ(ui.StackCount(), 1u);
  EXPECT_EQ(ui.GetPanel(T::Top_Panel), nullptr);
  (void)plain;
}

TEST_F(UIManagerTest, APanelDestroyedOnTheStackIsSkipped) {
  AddAllPanels();
  auto& ui = UIManager::Instance();
  ui.PushPanel(T::Home_Panel);
  ui.PushPanel(T::Level_Panel);
  scene.Destroy(ui.FindPanel(T::Home_Panel)->gameObject());
  // Destroy takes effect at the flush. After it the stack still has an entry for the home panel,
  // but the object behind it is gone.
  scene.FlushDestroys();
  journal.clear();
  ui.PopAllPanel();
  // The home panel gets neither resume nor exit, yet its entry is still removed and the stack ends
  // empty.
  EXPECT_EQ(journal, (std::vector<std::string>{"Level_Panel.exit"}));
  EXPECT_EQ(ui.StackCount(), 0u);
}

TEST_F(UIManagerTest, TheShippedPanelFileListsEveryPanelOnce) {
  // Set before this test first uses the manager, so the list it reads is the shipped one.
  lk::test::ScopedResourceRoots::Set({std::string(LK_SOURCE_ASSETS) + "/Resources"});
  auto& ui = UIManager::Instance();
  for (int i = 0; i < kUIPanelTypeCount; ++i)
    EXPECT_EQ(ui.PanelPath(static_cast<T>(i)),
              "Prefabs/UI/" + std::string(kUIPanelTypeNames[static_cast<size_t>(i)]));
  // Unknown names, missing paths and repeated types are all logged, so an empty log shows that the
  // file has none of them.
  EXPECT_EQ(log::Records().size(), 0u);
}

TEST_F(UIManagerTest, BadPanelFileEntriesAreReportedAndSkipped) {
  WritePanelFile(R"({"comment":"ignored","infoList":[
      {"panelTypeString":"Home_Panel","path":"Prefabs/UI/Home","extra":1},
      {"panelTypeString":"home_panel","path":"Prefabs/UI/wrong-case"},
      {"panelTypeString":"Top_Panel"},
      {"panelTypeString":"AD_Panel","path":7},
      {"panelTypeString":"Home_Panel","path":"Prefabs/UI/second"},
      "not an entry"]})");
  auto& ui = UIManager::Instance();
  EXPECT_EQ(ui.PanelPath(T::Home_Panel), "Prefabs/UI/Home");
  EXPECT_EQ(ui.PanelPath(T::Top_Panel), "");
  EXPECT_EQ(ui.PanelPath(T::AD_Panel), "");
  EXPECT_TRUE(log::Contains("unknown panel type \"home_panel\""));
  EXPECT_TRUE(log::Contains("listed twice"));
  // One message for each bad entry: wrong case, no path, a path that is a number, a repeated type,
  // and a plain string. The extra keys "comment" and "extra" add none, and for the repeated type
  // the first path stays.
  EXPECT_EQ(log::Count("Jsons/UIPanelType"), 5);

  for (const char* broken : {"", "[1,2]", "{\"infoList\":"}) {
    WritePanelFile(broken);
    // Without this the text cached from the previous read could be served in place of the new
    // file.
    Resources::Global().ClearCache();
    log::ClearRecords();
    ui.ParseUIPanelTypeJson();
    // Paths from an earlier good read must be gone as well, so a failed parse leaves no old
    // entries behind.
    EXPECT_EQ(ui.PanelPath(T::Home_Panel), "") << broken;
    EXPECT_TRUE(log::Contains("Jsons/UIPanelType")) << broken;
  }
}

TEST_F(UIManagerTest, TheAfterReadHookFillsTheTypeFromItsName) {
  // Type and name disagree on purpose: the name wins. An unknown name later returns false and
  // leaves the type as it was.
  UIPanelInfo info{T::Level_Panel, "JieSuan_Panel", "p"};
  EXPECT_TRUE(info.OnAfterDeserialize());
  EXPECT_EQ(info.panelType, T::JieSuan_Panel);
  info.panelTypeString = "Nope";
  EXPECT_FALSE(info.OnAfterDeserialize());
  EXPECT_EQ(info.panelType, T::JieSuan_Panel);
}

TEST_F(UIManagerTest, ConventionPanelsShowOnEnterAndHideOnExitThroughTheirCanvasGroup) {
  std::vector<ConventionPanel*> panels;
  for (int i = 0; i < kUIPanelTypeCount; ++i) panels.push_back(AddPanel<ConventionPanel>(static_cast<T>(i)));
  auto& ui = UIManager::Instance();
  // The start-up pass: every panel pushed and popped once, then the home panel in front.
  for (int i = 0; i < kUIPanelTypeCount; ++i) {
    // Each round shows and then hides a panel, so all groups end at alpha 0 before the home panel
    // is pushed.
    ui.PushPanel(static_cast<T>(i));
    ui.PopPanel();
  }
  ui.PushPanel(T::Home_Panel);
  for (int i = 0; i < kUIPanelTypeCount; ++i) {
    CanvasGroup* g = panels[static_cast<size_t>(i)]->canvasGroup.Get();
    ASSERT_TRUE(g);
    EXPECT_EQ(g, panels[static_cast<size_t>(i)]->gameObject()->GetComponent<CanvasGroup>());
    const bool home = static_cast<T>(i) == T::Home_Panel;
    EXPECT_EQ(g->alpha, home ? 1.0f : 0.0f);
    EXPECT_EQ(g->blocksRaycasts, home);
    // Hiding works through alpha and raycasts and leaves the object active. An inactive panel
    // would not be found when first asked for.
    EXPECT_TRUE(panels[static_cast<size_t>(i)]->gameObject()->activeInHierarchy());
  }
  EXPECT_EQ(ui.StackCount(), 1u);
}

TEST_F(UIManagerTest, APanelKeepsACanvasGroupSetInSceneDataAndReportsHavingNone) {
  ConventionPanel* panel = AddPanel<ConventionPanel>(T::Home_Panel);
  GameObject* other = scene.CreateObject("Shared", canvas->transform());
  CanvasGroup* shared = other->AddComponent<CanvasGroup>();
  panel->canvasGroup = shared;
  // The panel's object has a canvas group of its own too. The reference set beforehand must win,
  // so the shared group drops to 0 and the panel's own stays at 1.
  panel->OnExit();
  EXPECT_EQ(shared->alpha, 0.0f);
  EXPECT_EQ(panel->gameObject()->GetComponent<CanvasGroup>()->alpha, 1.0f);

  GameObject* bare = scene.CreateObject("Bare", canvas->transform());
  ConventionPanel* lonely = bare->AddComponent<ConventionPanel>();
  lonely->OnEnter();
  EXPECT_TRUE(log::Contains("no canvas group"));
}

TEST_F(UIManagerTest, CanvasLookupsAreCached) {
  GameObject* data = scene.CreateObject("DataPersistence_Empty");
  auto& ui = UIManager::Instance();
  EXPECT_EQ(ui.CanvasTransform(), canvas->transform());
  EXPECT_EQ(ui.DataPersistence_Empty(), data->transform());
  // After the rename a new search by name would fail, so the same answer shows that the transform
  // was remembered.
  canvas->SetName("Renamed");
  EXPECT_EQ(ui.CanvasTransform(), canvas->transform());
}

}  // namespace
}  // namespace lk::game
