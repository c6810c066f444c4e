/*
 * Small scenes are stepped through the physics world and the trigger callbacks they cause are
 * compared with expected lines. Recorders on the objects write to one static log, which the
 * fixture clears and which Take turns into text and empties, so a result covers the steps since
 * the last Take. Moving, disabling or destroying a collider changes contacts at the next step,
 * hence the pattern of change, step, then read. Point queries need no step. The last test tracks
 * contacts from callbacks alone and compares them with a check of each pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/register_types.h"
#include "engine/res/object_loader.h"

namespace lk {
namespace {

// Holds copies made during the callback, so entries can still be read after the objects they
// describe are destroyed.
struct Seen {
  bool enter;
  std::string self;   // name of the receiving object
  std::string other;  // the other's name as captured
  std::string tag;
  // False when the contact's collider reference was already dead as the callback ran; Take shows
  // this as " (gone)".
  bool otherAlive;
};

// Records every trigger callback; an optional hook runs inside the callback.
class Recorder : public Component, public TriggerListener {
 public:
  static std::vector<Seen>& Log() {
    static std::vector<Seen> log;
    return log;
  }
  std::function<void(Recorder&, const TriggerContact&, bool)> hook;
  void OnTriggerEnter2D(const TriggerContact& other) override { Record(other, true); }
  void OnTriggerExit2D(const TriggerContact& other) override { Record(other, false); }

 private:
  void Record(const TriggerContact& other, bool enter) {
    Log().push_back({enter, gameObject()->name(), other.name, other.tag, static_cast<bool>(other.collider)});
    // Runs after the entry is stored, so the log shows the contact as it was delivered even if the
    // hook destroys or moves something.
    if (hook) hook(*this, other, enter);
  }
};

class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before each test in the fixture, so registering the same types repeatedly has to work.
    RegisterPhysicsTypes();
    Recorder::Log().clear();
  }
  // Creates one object with one collider and one Recorder, so an object's name stands for its
  // collider in the log. The box is centred on the given point.
  BoxCollider2D* MakeBox(const std::string& name, Vec2 at, bool trigger, Vec2 size = {1, 1}) {
    GameObject* go = scene.CreateObject(name);
    go->transform()->SetLocalPosition(Vec3(at));
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    go->AddComponent<Recorder>();
    return box;
  }
  // "enter A<-B" means A was told about B. The log is emptied, and tags are not part of the text,
  // so a test that checks tags copies Log() first.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    for (const Seen& s : Recorder::Log())
      out.push_back(std::string(s.enter ? "enter " : "exit ") + s.self + "<-" + s.other +
                    (s.otherAlive ? "" : " (gone)"));
    Recorder::Log().clear();
    return out;
  }
  using Lines = std::vector<std::string>;
  Scene scene;
  Physics2D world;
};

TEST_F(TriggerTest, EnterAndExitReachBothObjectsOnce) {
  BoxCollider2D* a = MakeBox("A", {0, 0}, true);
  BoxCollider2D* b = MakeBox("B", {5, 0}, false);
  b->gameObject()->SetTag("Enemy");
  MakeBox("Solid", {5, 0.5f}, false);  // two solids overlapping: no trigger, no events
  world.Step(scene);
  EXPECT_TRUE(Take().empty());

  // A reaches from -0.5 to 0.5 and B now from 0 to 1, so they overlap. The later 0.7 still leaves
  // an overlap of 0.3, and 3 leaves none.
  b->transform()->SetLocalPosition({0.5f, 0, 0});
  world.Step(scene);
  EXPECT_EQ(Take(), (Lines{"enter A<-B", "enter B<-A"}));
  EXPECT_TRUE(world.IsTouching(*a, *b));
  // An unmoved step and a step after a small move are both checked, as a lasting contact must not
  // report enter again.
  world.Step(scene);
  b->transform()->SetLocalPosition({0.7f, 0, 0});  // still overlapping: nothing new
  world.Step(scene);
  EXPECT_TRUE(Take().empty());

  b->transform()->SetLocalPosition({3, 0, 0});
  world.Step(scene);
  auto log = Recorder::Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].tag, "Enemy");
  EXPECT_EQ(Take(), (Lines{"exit A<-B", "exit B<-A"}));
  EXPECT_EQ(world.ContactCount(), 0u);
}

TEST_F(TriggerTest, CollidersOfOneObjectNeverTouchEachOther) {
  BoxCollider2D* a = MakeBox("A", {0, 0}, true);
  // With both colliders set as triggers, sharing an object is what rules the pair out.
  a->gameObject()->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  world.Step(scene);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, DisableDeactivateAndDestroyEndContactsAtTheNextStep) {
  BoxCollider2D* t = MakeBox("T", {0, 0}, true, {10, 10});
  BoxCollider2D* d = MakeBox("Disabled", {1, 0}, false);
  BoxCollider2D* i = MakeBox("Inactive", {2, 0}, false);
  BoxCollider2D* x = MakeBox("Destroyed", {3, 0}, false);
  x->gameObject()->SetTag("Doomed");
  world.Step(scene);
  // T reaches from -5 to 5 and covers the three small boxes. That makes three pairs with two
  // receivers each; the small boxes touch their neighbours too, but solid pairs give no events.
  EXPECT_EQ(Take().size(), 6u);

  d->SetEnabled(false);
  i->gameObject()->SetActive(false);
  scene.Destroy(x->gameObject());
  // Destroy only marks the object. Without the flush its references would still be alive in the
  // next step and the "(gone)" case would not occur.
  scene.FlushDestroys();  // the end of the frame
  world.Step(scene);
  auto log = Recorder::Log();
  // The destroyed one's exit still reaches T, with the tag captured before it went.
  auto gone = std::find_if(log.begin(), log.end(), [](const Seen& s) { return s.other == "Destroyed"; });
  ASSERT_NE(gone, log.end());
  EXPECT_EQ(gone->tag, "Doomed");
  Lines lines = Take();
  // Sorted because the order between different pairs is not what is tested here.
  std::sort(lines.begin(), lines.end());
  // Five lines and not six: the disabled and inactive objects still hear their exits, but the
  // destroyed one can no longer receive anything.
  EXPECT_EQ(lines, (Lines{"exit Disabled<-T", "exit Inactive<-T", "exit T<-Destroyed (gone)",
                          "exit T<-Disabled", "exit T<-Inactive"}));

  // Coming back starts the contacts again.
  d->SetEnabled(true);
  i->gameObject()->SetActive(true);
  world.Step(scene);
  // Two pairs are back, with two receivers each.
  EXPECT_EQ(Take().size(), 4u);
  EXPECT_EQ(world.ContactCount(), 2u);
  (void)t;
}

TEST_F(TriggerTest, HandlersMayDestroyDisableAndMoveDuringDelivery) {
  BoxCollider2D* bullet = MakeBox("Bullet", {0, 0}, true);
  std::vector<BoxCollider2D*> enemies;
  for (int k = 0; k < 4; ++k) enemies.push_back(MakeBox("Enemy" + std::to_string(k), {0.1f * k, 0}, false));
  // The first enemy hit destroys the bullet's object, the second disables its own collider,
  // the third moves away; none of it disturbs the delivery of this step.
  int hits = 0;
  for (BoxCollider2D* e : enemies) {
    // The hook holds references to locals of this test, so the steps that trigger it must happen
    // before the test body ends.
    e->gameObject()->GetComponent<Recorder>()->hook = [&](Recorder& self, const TriggerContact& other,
                                                          bool enter) {
      // The exits of the second step reach the same hooks and must not count as hits.
      if (!enter) return;
      ++hits;
      // Destruction is deferred, so the bullet's collider still exists while the other three
      // enemies are told of it.
      if (hits == 1) scene.Destroy(other.gameObject.Get());
      if (hits == 2) self.gameObject()->GetComponent<BoxCollider2D>()->SetEnabled(false);
      if (hits == 3) self.transform()->SetLocalPosition({50, 0, 0});
    };
  }
  world.Step(scene);
  EXPECT_EQ(hits, 4);  // every enemy heard of the bullet once
  Lines lines = Take();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("enter Bullet", 0) == 0; }),
            1);  // the bullet's object is being destroyed after the first: it hears no more
  scene.FlushDestroys();
  world.Step(scene);
  lines = Take();
  // The enemy that disabled itself and the one that moved away are included: their contacts were
  // held from the previous step, so each is owed an exit.
  EXPECT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);  // the four enemies hear the bullet leave
  for (const auto& l : lines) EXPECT_EQ(l.substr(l.size() - 6), "(gone)");
  EXPECT_EQ(world.ContactCount(), 0u);
  (void)bullet;
}

TEST_F(TriggerTest, RunsInTheFrameLoopsFixedStep) {
  FrameLoop loop(scene);
  loop.AddSystem(&world);
  MakeBox("A", {0, 0}, true);
  loop.Step(0.02f);
  MakeBox("B", {0.5f, 0}, true);
  // 0.005 s is less than the 0.02 s fixed step, so the world is not stepped although B already
  // overlaps A. The next frame brings the total to 0.025 s and one step runs.
  loop.Step(0.005f);  // no fixed step this frame
  EXPECT_TRUE(Take().empty());
  loop.Step(0.02f);
  EXPECT_EQ(Take().size(), 2u);
}

TEST_F(TriggerTest, PointQueriesListUsableCollidersInCreationOrder) {
  BoxCollider2D* late = MakeBox("Late", {0, 0}, false);
  BoxCollider2D* off = MakeBox("Off", {0, 0}, true);
  auto* poly = scene.CreateObject("Poly")->AddComponent<PolygonCollider2D>();
  // A 2 by 2 square with a slot 0.4 wide, cut from the top down to y = -0.5. The point (0,0) lies
  // in the slot and (0.3,0) in the right arm, while the box Late covers both.
  poly->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {0.2f, 1}, {0.2f, -0.5f}, {-0.2f, -0.5f}, {-0.2f, 1}, {-1, 1}});
  off->SetEnabled(false);
  late->gameObject()->SetActive(false);
  late->gameObject()->SetActive(true);  // re-enabling must not change the order
  EXPECT_EQ(Physics2D::OverlapPointAll({0.3f, 0}, &scene), (std::vector<Collider2D*>{late, poly}));
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, &scene), (std::vector<Collider2D*>{late}));  // in the notch
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}, &scene), nullptr);
  late->gameObject()->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0}, &scene), poly);
}

TEST_F(TriggerTest, CollidersLoadAndCloneFromData) {
  Json j = Json::parse(R"({ "name": "Door", "components": [
      { "type": "BoxCollider2D", "size": [1.4, 2.6], "offset": [0, 1], "isTrigger": true },
      { "type": "PolygonCollider2D", "paths": [[[0,0],[1,0],[0,1]], [[5,5],[6,5],[5,6]]] },
      { "type": "PolygonCollider2D", "points": [[0,0],[2,0],[0,2]], "enabled": false } ] })");
  auto loaded = LoadObjectTree(j, "door.json");
  ASSERT_TRUE(loaded.root) << loaded.error;
  // Checks below are made on the clone, so a value has to survive both loading and instantiation.
  GameObject* door = scene.Instantiate(*loaded.root);
  auto* box = door->GetComponent<BoxCollider2D>();
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isTrigger());
  // Offset 1 plus half the height, 1.3, gives 2.3.
  EXPECT_NEAR(box->bounds().max.y, 2.3f, 1e-5);
  auto polys = door->GetComponents<PolygonCollider2D>();
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_EQ(polys[0]->pathCount(), 2);
  // The point lies in the second triangle only, which shows that both paths were read.
  EXPECT_TRUE(polys[0]->OverlapPoint({5.2f, 5.2f}));
  EXPECT_FALSE(polys[1]->enabled());
  EXPECT_EQ(polys[1]->points().size(), 3u);
  // The lookup by name also accepts a base class: the object holds boxes and polygons, none added
  // as plain Collider2D.
  EXPECT_TRUE(door->GetComponentByTypeName("Collider2D"));

  auto bad =
      LoadObjectTree(Json::parse(R"({"components":[{"type":"BoxCollider2D","size":[1]}]})"), "bad.json");
  // One bad field makes the whole load fail with no root, and the error names the component type
  // and the field.
  EXPECT_FALSE(bad.root);
  EXPECT_NE(bad.error.find("BoxCollider2D.size"), std::string::npos) << bad.error;
}

// Randomised steps against a brute-force oracle: no enter or exit missed or duplicated.
TEST_F(TriggerTest, MatchesBruteForceOverRandomSteps) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> pos(0, 12), delta(-0.6f, 0.6f), size(0.3f, 2.0f), angle(0, 360);
  std::vector<Collider2D*> colliders;
  // Tells whether the raw pointer at the same index in colliders may still be used; it must be
  // checked before that pointer is touched.
  std::vector<Ref<GameObject>> objects;
  for (int k = 0; k < 60; ++k) {
    GameObject* go = scene.CreateObject("C" + std::to_string(k));
    go->transform()->SetLocalPosition({pos(rng), pos(rng), 0});
    go->transform()->SetLocalEulerAngles({0, 0, angle(rng)});
    Collider2D* c;
    if (k % 3 == 0) {
      auto* p = go->AddComponent<PolygonCollider2D>();
      float s = size(rng);
      // The fourth point pulls the top edge down to 0.3 of the height, so the shape has a dent in
      // which another collider can sit without overlap.
      p->SetPoints({{0, 0}, {s, 0}, {s, s}, {s * 0.5f, s * 0.3f}, {0, s}});  // concave
      c = p;
    } else {
      auto* b = go->AddComponent<BoxCollider2D>();
      b->SetSize({size(rng), size(rng)});
      c = b;
    }
    c->SetIsTrigger(k % 2 == 0);
    go->AddComponent<Recorder>();
    colliders.push_back(c);
    objects.emplace_back(go);
  }
  std::set<std::pair<std::string, std::string>> held;  // (receiver, other) pairs per the callbacks
  for (int step = 0; step < 150; ++step) {
    for (size_t k = 0; k < colliders.size(); ++k) {
      if (!objects[k]) continue;
      GameObject* go = objects[k].Get();
      // One draw picks the action: 25 in 100 move, 3 toggle the collider, 2 toggle the object, 1
      // toggles the trigger flag. The value 31 destroys the object, but only on steps divisible by
      // ten, so the scene does not empty too soon.
      unsigned r = rng() % 100;
      if (r < 25)
        go->transform()->SetLocalPosition(go->transform()->localPosition() + Vec3(delta(rng), delta(rng)));
      else if (r < 28)
        colliders[k]->SetEnabled(!colliders[k]->enabled());
      else if (r < 30)
        go->SetActive(!go->activeSelf());
      else if (r < 31)
        colliders[k]->SetIsTrigger(!colliders[k]->isTrigger());
      else if (r < 32 && step % 10 == 0) {
        scene.Destroy(go);
        // Flushing at once makes the reference read as dead before the world steps and before the
        // pair check below.
        scene.FlushDestroys();
      }
    }
    world.Step(scene);
    for (const Seen& s : Recorder::Log()) {
      auto key = std::make_pair(s.self, s.other);
      if (s.enter)
        EXPECT_TRUE(held.insert(key).second)
            << "duplicate enter " << s.self << "<-" << s.other << " at " << step;
      else
        EXPECT_EQ(held.erase(key), 1u)
            << "exit without enter " << s.self << "<-" << s.other << " at " << step;
    }
    Recorder::Log().clear();
    // Rebuilt from the present state with no memory of earlier steps. Pairs are ordered, since a
    // contact is reported to both sides: (C1, C2) and (C2, C1) are separate entries.
    std::set<std::pair<std::string, std::string>> expected;
    for (size_t p = 0; p < colliders.size(); ++p)
      for (size_t q = 0; q < colliders.size(); ++q) {
        if (p == q || !objects[p] || !objects[q]) continue;
        Collider2D* a = colliders[p];
        Collider2D* b = colliders[q];
        if (a->IsActiveAndEnabled() && b->IsActiveAndEnabled() && Physics2D::CanTouch(*a, *b) &&
            Physics2D::Overlaps(*a, *b))
          expected.insert({a->gameObject()->name(), b->gameObject()->name()});
      }
    // Destroyed objects hear nothing, so drop pairs whose receiver is gone.
    for (auto it = held.begin(); it != held.end();) {
      // Only a missing receiver is excused. A pair whose other side was destroyed stays in held
      // unless its exit arrived, so a lost exit shows up in the comparison.
      bool alive = std::any_of(objects.begin(), objects.end(),
                               [&](const Ref<GameObject>& o) { return o && o->name() == it->first; });
      it = alive ? std::next(it) : held.erase(it);
    }
    // Stops at the first difference, because a wrong entry in held would carry over into later
    // steps.
    ASSERT_EQ(held, expected) << "step " << step;
  }
  // Guards against an empty success: contacts must still exist after the last step.
  EXPECT_GT(world.ContactCount(), 0u);
}

}  // namespace
}  // namespace lk
