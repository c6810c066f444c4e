/*
 * Callbacks are observed by having a component append a line per call to one static list, which
 * the fixture empties before a test and the tests empty again between phases, so an expectation
 * covers a single phase. Frames advance when a test calls the loop, while activation and component
 * creation act at once, outside a frame. Later tests leave the loop out and check transform
 * parenting, walk order and what a component sees of its subtree during activation.
 */
#include <gtest/gtest.h>

#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"

namespace lk {
namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Probe : public Component {
 public:
  // Prefix for the log lines. On an active object Awake and OnEnable run inside AddComponent, so a
  // label assigned afterwards misses those two lines.
  std::string label = "p";
  void Awake() override { Calls().push_back(label + ".Awake"); }
  void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
  void Start() override { Calls().push_back(label + ".Start"); }
  void Update() override { Calls().push_back(label + ".Update"); }
  void FixedUpdate() override { Calls().push_back(label + ".FixedUpdate"); }
  void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
  void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
};

class Quiet : public Component {};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
  Scene scene;
  // Must stay below scene: members are built in declaration order, and the loop is constructed
  // from the scene.
  FrameLoop loop{scene};
};

TEST_F(LifecycleTest, OrderOfCallbacksOverFramesAndDestroy) {
  GameObject* go = scene.CreateObject("A");
  go->AddComponent<Probe>();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Calls().clear();
  loop.Step(0.02f);  // exactly one fixed step
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
  Calls().clear();
  Ref<GameObject> ref(go);
  scene.Destroy(go);
  EXPECT_TRUE(ref);  // deferred until the end of the frame
  EXPECT_TRUE(Calls().empty());
  loop.Step(0.001f);
  EXPECT_FALSE(ref);
  // Updates of the frame in which it was destroyed are skipped; then disable, destroy.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
  Calls().clear();
  // A full 0.02 s frame would bring FixedUpdate, Update and LateUpdate, so silence here shows the
  // probe has left the update lists.
  loop.Step(0.02f);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForActivation) {
  GameObject* parent = scene.CreateObject("P");
  GameObject* child = scene.CreateObject("C", parent->transform());
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is still on; the inactive parent alone holds back Awake. Awake then runs
  // once, so the second activation below logs OnEnable without it.
  auto* p = child->AddComponent<Probe>();
  loop.Step(0.001f);
  EXPECT_TRUE(Calls().empty());
  parent->SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Calls().clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
  Calls().clear();
  // The probe has been active only between frames, so Start is still pending. Disabling it before
  // the step means neither Start nor Update follows OnDisable.
  p->SetEnabled(false);
  loop.Step(0.001f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyedComponentRefReadsNoneAndUpdatesStop) {
  GameObject* go = scene.CreateObject("A");
  auto* p = go->AddComponent<Probe>();
  // A second component makes the count below meaningful: the 1 left is Quiet, so destroying the
  // probe took nothing else with it.
  go->AddComponent<Quiet>();
  Ref<Probe> ref(p);
  loop.Step(0.001f);
  scene.Destroy(p);
  loop.Step(0.001f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->components().size(), 1u);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, FindSkipsInactiveAndTagsWork) {
  GameObject* a = scene.CreateObject("Door");
  a->SetTag("Level");
  GameObject* b = scene.CreateObject("Door");
  a->SetActive(false);
  // Both objects match the name and the inactive one was created first, so getting b shows that a
  // was passed over.
  EXPECT_EQ(scene.Find("Door"), b);
  EXPECT_EQ(scene.FindWithTag("Level"), nullptr);
  a->SetActive(true);
  EXPECT_EQ(scene.FindWithTag("Level"), a);
}

TEST(TransformTest, ParentingKeepsWorldOrLocalPlacement) {
  Scene scene;
  GameObject* p = scene.CreateObject("P");
  p->transform()->SetLocalPosition({2, 0, 0});
  p->transform()->SetLocalEulerAngles({0, 0, 90});
  p->transform()->SetLocalScale({2, 2, 1});
  GameObject* c = scene.CreateObject("C");
  c->transform()->SetLocalPosition({2, 2, 0});
  c->transform()->SetParent(p->transform(), true);
  Vec3 w = c->transform()->position();
  EXPECT_NEAR(w.x, 2, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  EXPECT_NEAR(c->transform()->localPosition().x, 1, 1e-5);  // (0,2) rotated back and halved
  EXPECT_NEAR(c->transform()->localPosition().y, 0, 1e-5);
  GameObject* d = scene.CreateObject("D");
  d->transform()->SetLocalPosition({1, 0, 0});
  // With false the local values are kept and the world position changes: (1,0) doubles to (2,0),
  // turns 90 degrees to (0,2), and the parent's (2,0) makes it (2,2).
  d->transform()->SetParent(p->transform(), false);
  EXPECT_NEAR(d->transform()->position().x, 2, 1e-5);
  EXPECT_NEAR(d->transform()->position().y, 2, 1e-5);
  EXPECT_EQ(d->transform()->GetSiblingIndex(), 1);
  d->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->transform()->GetChild(0), d->transform());
  EXPECT_EQ(p->transform()->Find("C"), c->transform());
  // A parent cannot move under its own child.
  p->transform()->SetParent(c->transform());
  EXPECT_EQ(p->transform()->parent(), nullptr);
}

TEST(TransformTest, HierarchyOrderWalk) {
  Scene scene;
  GameObject* a = scene.CreateObject("a");
  scene.CreateObject("a1", a->transform());
  GameObject* a2 = scene.CreateObject("a2", a->transform());
  scene.CreateObject("a2x", a2->transform());
  scene.CreateObject("b");
  std::string order;
  // Parents come before their children and siblings in creation order. a2x before b shows that a
  // subtree is finished before the next root begins.
  scene.Walk([&](GameObject* g) { order += g->name() + " "; });
  EXPECT_EQ(order, "a a1 a2 a2x b ");
}

}  // namespace
}  // namespace lk

namespace lk {
namespace {

class ChildCounter : public Component {
 public:
  // Stays -1 until OnEnable has run, which tells "not called" from "no children found".
  int activeChildren = -1;
  void OnEnable() override {
    activeChildren = static_cast<int>(gameObject()->GetComponentsInChildren<ChildCounter>().size()) - 1;
  }
};

TEST(ActivationTest, OnEnableSeesTheWholeSubtreeActive) {
  Scene scene;
  GameObject* parent = scene.CreateObject("P");
  parent->SetActive(false);
  // Both counters are added while the parent is off, so OnEnable waits for SetActive(true). On an
  // active parent it would run inside AddComponent, before the child exists. Two counters found,
  // less the component itself, give 1.
  auto* counter = parent->AddComponent<ChildCounter>();
  scene.CreateObject("C", parent->transform())->AddComponent<ChildCounter>();
  parent->SetActive(true);
  EXPECT_EQ(counter->activeChildren, 1);
}

}  // namespace
}  // namespace lk
