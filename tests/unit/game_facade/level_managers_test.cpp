/*
 * Checks the two level managers that bring their own flowchart: one starts blocks by name, the
 * other adds a button to the menu for as long as its level exists. Managers are built by hand or
 * instantiated from a JSON template, then driven by messages, animation events, presses and
 * passing time. The execution counts of the blocks show whether a call arrived, and on which copy.
 */
#include <gtest/gtest.h>

#include "engine/res/object_loader.h"
#include "engine/ui/button.h"
#include "game/facade/level17_mgr.h"
#include "game/facade/level18_mgr.h"
#include "support/game_scene.h"

namespace lk::game::test {
namespace {

// Adds to the built scene a button template that tests hand to the level 18 manager. The order of
// its children matters, because the pictures are reached by index.
class LevelManagersTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    Build();
    // The extra button: a Button with a background, a "closed" and an "open" picture.
    buttonTemplate = std::make_shared<Template>();
    // The template root stays outside the scene, so it is neither found nor updated there; only
    // copies made from it are.
    buttonTemplate->root = GameObject::CreateDetached("NaiHanBtn");
    for (const char* child : {"Bg", "Closed", "Open"}) {
      auto c = GameObject::CreateDetached(child);
      c->transform()->SetParent(buttonTemplate->root->transform(), false);
      c.release();  // owned by its parent now
    }
    // Child 2 is "Open" and starts hidden. A press is expected to swap it with child 1, "Closed".
    buttonTemplate->root->transform()->GetChild(2)->gameObject()->SetActive(false);
    buttonTemplate->root->AddComponent<Image>();
    buttonTemplate->root->AddComponent<Button>();
  }

  // Level 18's object as its template would make it.
  Level18Mgr* MakeLevel18() {
    GameObject* go = scene.CreateObject("Level18");
    Flowchart* fc = go->AddComponent<Flowchart>();
    fc->CreateBlock(Level18Mgr::kButtonBlock);
    Level18Mgr* mgr = go->AddComponent<Level18Mgr>();
    mgr->Flowchart = fc;
    mgr->Level18NaiHanBtn_Preb = buttonTemplate;
    return mgr;
  }

  std::shared_ptr<Template> buttonTemplate;
};

TEST_F(LevelManagersTest, Level17StartsItsOwnBlocksByName) {
  GameObject* go = scene.CreateObject("Level17");
  Flowchart* fc = go->AddComponent<Flowchart>();
  fc->CreateBlock("OpenBox");
  Level17Mgr* mgr = go->AddComponent<Level17Mgr>();
  mgr->Flowchart = fc;
  log::ClearRecords();
  EXPECT_EQ(go->SendMessage("BlockStartExecution", "OpenBox"), 1);
  EXPECT_EQ(fc->FindBlock("OpenBox")->ExecutionCount(), 1);
  mgr->BlockStartExecution("Missing");
  EXPECT_TRUE(log::Contains("没找到BlockMissing"));
  EXPECT_EQ(mgr->FindDataFCBlock("Missing"), nullptr);
}

// Level 17's wiring as its template has it: the clip's event and the button's stored call both name the
// manager's method, on the copy the level template becomes.
TEST_F(LevelManagersTest, Level17BlocksStartFromAnAnimationEventAndAButtonInTheTemplate) {
  auto loaded = LoadObjectTree(Json::parse(R"({ "name": "Level17", "components": [
      { "type": "Flowchart", "blocks": [ { "name": "Low", "commands": [] }, { "name": "Pulled", "commands": [] } ] },
      { "type": "Level17Mgr", "Flowchart": { "ref": "", "component": "Flowchart" } },
      { "type": "Animator", "states": [ { "name": "Turning", "clip": { "length": 1, "loop": true,
          "events": [ { "time": 0.5, "function": "BlockStartExecution", "argument": "Low" } ] } } ] } ],
    "children": [ { "name": "Lever", "components": [
      { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
      { "type": "Button", "onClick": [ { "target": { "ref": "" }, "method": "BlockStartExecution",
                                         "argument": "Pulled" } ] } ] } ] })"),
                               "level17.json");
  ASSERT_TRUE(loaded.root) << loaded.error;
  GameObject* level = scene.Instantiate(*loaded.root);
  Flowchart* fc = level->GetComponent<Flowchart>();
  // The references inside the template have to be redirected to the copy; a manager still pointing
  // at the template's flowchart would start blocks nobody sees.
  ASSERT_EQ(level->GetComponent<Level17Mgr>()->Flowchart.Get(), fc);

  // The clip lasts 1 second and its event sits at 0.5, so 0.6 seconds pass it once. Another second
  // makes 1.6 and passes the one at 1.5, which gives 2.
  Seconds(0.6f);
  EXPECT_EQ(fc->FindBlock("Low")->ExecutionCount(), 1);
  Seconds(1.0f);
  EXPECT_EQ(fc->FindBlock("Low")->ExecutionCount(), 2) << "once per turn of the looping clip";

  level->transform()->Find("Lever")->gameObject()->GetComponent<Button>()->Press();
  EXPECT_EQ(fc->FindBlock("Pulled")->ExecutionCount(), 1);
  // The template's own block stays at 0, so the press acted on the copy alone.
  EXPECT_EQ(loaded.root->GetComponent<Flowchart>()->FindBlock("Pulled")->ExecutionCount(), 0);
}

TEST_F(LevelManagersTest, Level18AddsOneMenuButtonThatWorksOnce) {
  Level18Mgr* mgr = MakeLevel18();
  // Nothing is added when the component is created; the button comes with the first frame.
  EXPECT_EQ(menuButtons->transform()->childCount(), 0);
  Frames(1);
  ASSERT_EQ(menuButtons->transform()->childCount(), 1);
  Button* b = mgr->NaiHanBtn();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->name(), "NaiHanBtn");

  Block* block = mgr->FindDataFCBlock(Level18Mgr::kButtonBlock);
  b->Press();
  // The second press comes before any frame has run, so the button has to turn itself off within
  // the first press and not later.
  b->Press();
  Frames(1);
  EXPECT_EQ(block->ExecutionCount(), 1);
  EXPECT_FALSE(b->interactable);
  EXPECT_FALSE(b->transform()->GetChild(1)->gameObject()->activeSelf());
  EXPECT_TRUE(b->transform()->GetChild(2)->gameObject()->activeSelf());
}

TEST_F(LevelManagersTest, Level18ButtonGoesShortlyAfterTheLevelAndAResetBuildsAFreshOne) {
  Level18Mgr* first = MakeLevel18();
  Frames(1);
  first->NaiHanBtn()->Press();
  // A Ref notices when its object is destroyed, whereas a raw pointer would dangle by the time of
  // the checks below.
  Ref<Button> old = first->NaiHanBtn();

  // Reset: the old level object goes, a new one comes.
  scene.Destroy(first->gameObject());
  Level18Mgr* second = MakeLevel18();
  Frames(1);
  EXPECT_TRUE(old.Alive());  // 0.03 s have not passed yet
  Seconds(0.05f);
  EXPECT_FALSE(old.Get());
  // For a short while the old and the new button are both in the menu. Exactly one may remain, and
  // it must be pressable although the old one had been used.
  ASSERT_EQ(menuButtons->transform()->childCount(), 1);
  EXPECT_TRUE(second->NaiHanBtn()->interactable);
}

}  // namespace
}  // namespace lk::game::test
