/*
 * Drives an Animator on a two-object scene, a machine with a lid as its child, and checks the
 * poses it writes, its transitions, its events and its loading from data. A fixture builds the
 * scene afresh for each test, and the clips come from inline JSON. Most tests call Advance
 * directly with chosen steps, so the expected times and values can be worked out by hand; one also
 * runs the frame loop to see what disabling the component does. Two small components receive the
 * results: one holds the colour and sprite, the other records the events in the order they arrive.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/anim/register_types.h"
#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/render/colored.h"
#include "engine/res/object_loader.h"

namespace lk {
namespace {

// Stands in for sprite renderers: a colour and a "sprite" field the animator writes through the registry.
class Tinted : public Component, public Colored {
 public:
  Color color;
  std::string sprite;
  Color GetColor(ColorChannel) const override { return color; }
  // The channel is ignored, so an alpha curve lands in the one colour whichever channel is asked
  // for.
  void SetColor(Color c, ColorChannel) override { color = c; }
  static void Reflect(TypeBuilder<Tinted>& t) { t.Field("sprite", &Tinted::sprite); }
};

// Receives animation events.
class Listener : public Component {
 public:
  std::vector<std::string> heard;
  // Lets a test act from inside an event, while the animator's Advance is still running.
  std::function<void(const std::string&)> hook;
  void Ring(const std::string& arg) {
    // Recorded before the hook runs, so the event is listed even when the hook switches state or
    // disables the animator.
    heard.push_back("Ring " + arg);
    if (hook) hook(arg);
  }
  void Tick() { heard.push_back("Tick"); }
  static void Reflect(TypeBuilder<Listener>& t) {
    // Clips name their events' functions as strings, so these names must match the JSON. Ring
    // takes the event's argument, Tick takes none.
    t.Method("Ring", &Listener::Ring).Method("Tick", &Listener::Tick);
  }
};

std::shared_ptr<AnimationClip> Clip(const char* json) {
  std::string error;
  auto c = AnimationClip::FromJson(Json::parse(json), "test", &error);
  // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
  EXPECT_TRUE(c) << error;
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The types are registered before any component of theirs is added. This runs again for each
    // test, with the same names.
    RegisterAnimTypes();
    TypeRegistry::Global().Register<Tinted>("TestTinted");
    TypeRegistry::Global().Register<Listener>("TestAnimListener");
    go = scene.CreateObject("Machine");
    lid = scene.CreateObject("Lid", go->transform());
    lid->AddComponent<Tinted>();
    listener = go->AddComponent<Listener>();
    animator = go->AddComponent<Animator>();
  }
  Scene scene;
  GameObject* go = nullptr;
  GameObject* lid = nullptr;
  Listener* listener = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, SamplesTheChildAndHeldProperties) {
  // No default state is set, so the first state added is the one that plays.
  animator->AddState({"Open", Clip(R"({ "length": 1, "curves": [
      { "path": "Lid", "property": "position", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [2, 4] } ] },
      { "path": "Lid", "property": "alpha", "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0 } ] },
      { "path": "Lid", "property": "sprite", "keys": [ { "time": 0, "value": "S#closed" }, { "time": 0.5, "value": "S#open" } ] },
      { "property": "scale", "keys": [ { "time": 0, "value": [1, 1, 1] }, { "time": 1, "value": [3, 3, 3] } ] },
      { "path": "Lid", "property": "active", "keys": [ { "time": 0, "value": true }, { "time": 0.75, "value": false } ] } ] })")});
  lid->transform()->SetLocalPosition({0, 0, 5});
  // A quarter of the way through: x goes from 0 to 2 and reaches 0.5, alpha falls from 1 to 0.75,
  // and scale goes from 1 to 3 and reaches 1.5.
  animator->Advance(0.25f);
  EXPECT_FLOAT_EQ(lid->transform()->localPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(lid->transform()->localPosition().z, 5);  // two-number keys leave z alone
  EXPECT_FLOAT_EQ(lid->GetComponent<Tinted>()->color.a, 0.75f);
  EXPECT_EQ(lid->GetComponent<Tinted>()->sprite, "S#closed");
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.5f);
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-6);

  lid->GetComponent<Tinted>()->sprite = "changed by code";  // held values are rewritten only at their keys
  // The time is now 0.5, exactly on the second sprite key, so the sprite is written again.
  animator->Advance(0.25f);
  EXPECT_EQ(lid->GetComponent<Tinted>()->sprite, "S#open");
  animator->Advance(0.25f);
  EXPECT_FALSE(lid->activeSelf());
  animator->Advance(5);  // not looping: holds the last pose
  // The lid went inactive at 0.75, when y was 3, yet its position is still written up to the last
  // key. The normalized time is not clamped as the pose is: it runs on to 5.75.
  EXPECT_FLOAT_EQ(lid->transform()->localPosition().y, 4);
  EXPECT_GT(animator->normalizedTime(), 1);
}

TEST_F(AnimatorTest, BoolParametersDriveTransitions) {
  auto clip = Clip(
      R"({ "length": 1, "curves": [ { "property": "rotation", "keys": [ { "time": 0, "value": 0 } ] } ] })");
  animator->AddState({"Idle", clip});
  animator->AddState({"Shake", clip, 2.0f});
  animator->AddState({"Done", clip});
  animator->AddParameter("IsYao", false);
  animator->AddTransition({"Idle", "Shake", {{"IsYao", true}}});
  // No conditions, only an exit time in normalized units: it is taken once the state has played
  // through once.
  animator->AddTransition({"Shake", "Done", {}, 1.0f});       // after the shake has played through
  animator->AddTransition({"", "Idle", {{"IsYao", false}}});  // from any state
  animator->SetDefaultState("Idle");
  animator->Advance(0.1f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetBool("IsYao", true);
  EXPECT_TRUE(animator->GetBool("IsYao"));
  animator->Advance(0.1f);
  EXPECT_EQ(animator->currentStateName(), "Shake");
  EXPECT_NEAR(animator->normalizedTime(), 0.2f, 1e-6);  // entered, then played at speed 2
  // At speed 2 this adds 0.9 to the 0.2 already played. That passes the exit time of 1, and the
  // switch to Done happens within the same Advance.
  animator->Advance(0.45f);
  EXPECT_EQ(animator->currentStateName(), "Done");
  animator->SetBool("IsYao", false);
  animator->Advance(0.1f);
  EXPECT_EQ(animator->currentStateName(), "Idle");

  log::ClearRecords();
  animator->SetBool("Missing", true);
  EXPECT_FALSE(animator->GetBool("Missing"));
  EXPECT_TRUE(log::Contains("no parameter \"Missing\""));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
  auto clip = Clip(R"({ "length": 2, "curves": [
      { "property": "position", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 2, "value": [10, 0] } ] } ] })");
  animator->AddState({"A", clip});
  animator->AddState({"B", clip});
  // Half of a two-second clip is 1 s, where x is half way from 0 to 10. ApplyPose then writes that
  // pose without moving time on.
  animator->Play("B", -1, 0.5f);
  animator->ApplyPose();
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 5);
  // Half a second is a quarter of this clip, so the normalized time goes from 0.5 to 0.75.
  animator->Advance(0.5f);
  animator->Play("B");  // already playing: keeps its time
  EXPECT_NEAR(animator->normalizedTime(), 0.75f, 1e-6);
  // An explicit time restarts even the state that is already playing.
  animator->Play("B", 0, 0);  // restarts
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
  log::ClearRecords();
  animator->Play("Nope");
  animator->Play("A", 3);
  EXPECT_EQ(animator->currentStateName(), "B");
  // An unknown state and an unknown layer are each refused with one message, and the current state
  // stays.
  EXPECT_EQ(log::Count("Animator on \"Machine\""), 2);
  EXPECT_EQ(go->SendMessage("Play", "A"), 1);  // callable by name from data
  EXPECT_TRUE(animator->IsInState("A"));
}

TEST_F(AnimatorTest, EventsFireOncePerPassIncludingLoops) {
  animator->AddState({"Once", Clip(R"({ "length": 1, "events": [
      { "time": 0, "function": "Tick" }, { "time": 0.5, "function": "Ring", "argument": "half" },
      { "time": 1, "function": "Ring", "argument": "end" } ] })")});
  animator->AddState(
      {"Loop", Clip(R"({ "length": 1, "loop": true, "events": [ { "time": 0.5, "function": "Tick" } ] })")});
  animator->Advance(0.5f);  // [0, 0.5): the event at 0 only
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Tick"}));
  animator->Advance(0.5f);  // reaches the end: 0.5 and the event at the very end
  // The clip does not loop, so playing on past its end fires nothing a second time.
  animator->Advance(1);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Tick", "Ring half", "Ring end"}));

  listener->heard.clear();
  animator->Play("Loop", 0, 0);
  animator->Advance(2.75f);  // passes 0.5, 1.5 and 2.5
  EXPECT_EQ(listener->heard.size(), 3u);
  animator->Advance(1e6f);  // a huge step fires a few rounds, not a million
  // The three events from before are still in the list, so the huge step may add five at most.
  EXPECT_LE(listener->heard.size(), 8u);
}

TEST_F(AnimatorTest, HandlersThatSwitchStateOrDisableStopTheRestOfTheFrame) {
  animator->AddState({"A", Clip(R"({ "length": 1, "events": [
      { "time": 0.1, "function": "Ring", "argument": "switch" }, { "time": 0.2, "function": "Tick" } ] })")});
  animator->AddState(
      {"B",
       Clip(R"({ "length": 1, "events": [ { "time": 0.1, "function": "Ring", "argument": "off" } ] })")});
  // The hook runs inside Advance, so Play and SetEnabled are called while the animator is still
  // going through the events of that step.
  listener->hook = [&](const std::string& arg) {
    if (arg == "switch") animator->Play("B", 0, 0);
    if (arg == "off") animator->SetEnabled(false);
  };
  animator->Advance(0.5f);
  // B's own event at 0.1 is absent too: what was left of the 0.5 s step is not played in B.
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Ring switch"}));  // A's later event is dropped
  EXPECT_TRUE(animator->IsInState("B"));
  FrameLoop loop(scene);
  loop.Run(10, 0.05f);  // B's event disables the animator: frozen from then on
  EXPECT_FALSE(animator->enabled());
  float frozen = animator->normalizedTime();
  loop.Run(10, 0.05f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), frozen);
  // One event from each state, and none from the ten frames run while disabled.
  EXPECT_EQ(listener->heard.size(), 2u);
  animator->SetEnabled(true);  // enabling again carries on from where it was
  loop.Run(1, 0.05f);
  EXPECT_GT(animator->normalizedTime(), frozen);
}

TEST_F(AnimatorTest, LoadsFromDataWithResourceAndInlineClips) {
  auto loaded =
      LoadObjectTree(Json::parse(R"({ "name": "BaShou", "children": [ { "name": "Lid" } ], "components": [
      { "type": "Animator", "defaultState": "Idle",
        "parameters": { "IsYao": false },
        "states": [
          { "name": "Idle", "clip": null },
          { "name": "Yao", "speed": 0.5, "loop": true, "clip": { "length": 1, "curves": [
              { "path": "Lid", "property": "rotation", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 30 } ] } ] } } ],
        "transitions": [ { "from": "Idle", "to": "Yao", "conditions": [ { "parameter": "IsYao", "value": true } ] } ] } ] })"),
                     "bashou.json");
  ASSERT_TRUE(loaded.root) << loaded.error;
  // The loaded tree serves as the template; the test drives the copy made in the scene.
  GameObject* copy = scene.Instantiate(*loaded.root);
  auto* a = copy->GetComponent<Animator>();
  ASSERT_TRUE(a);
  ASSERT_EQ(a->states().size(), 2u);
  EXPECT_TRUE(a->states()[1].clip);
  EXPECT_EQ(a->states()[1].loop, 1);
  a->Advance(0.1f);
  // A state may have no clip: Idle simply holds until its condition is met.
  EXPECT_EQ(a->currentStateName(), "Idle");
  // A message carries a single string, so this form takes just the parameter's name and sets it to
  // true.
  copy->SendMessage("SetBoolTrue", "IsYao");
  // One second at speed 0.5 is half of the one-second clip, so the lid has turned 15 of its 30
  // degrees.
  a->Advance(1.0f);  // half speed: half way
  EXPECT_NEAR(copy->transform()->Find("Lid")->localEulerAngles().z, 15, 1e-4);
  // Saving through the registry writes an inline clip back as an object, not as a path.
  Json saved = a->Type()->FindField("states")->save(*a);
  EXPECT_EQ(saved[1]["clip"]["length"], 1);

  // In order: a state without a name, two states with the same name, a broken inline clip, a float
  // parameter, a transition with no target, and a negative exit time.
  const char* bad[] = {
      R"({"type": "Animator", "states": [ { "clip": null } ]})",
      R"({"type": "Animator", "states": [ { "name": "A" }, { "name": "A" } ]})",
      R"({"type": "Animator", "states": [ { "name": "A", "clip": { "curves": 1 } } ]})",
      R"({"type": "Animator", "parameters": [ { "name": "N", "type": "float" } ]})",
      R"({"type": "Animator", "transitions": [ { "from": "A" } ]})",
      R"({"type": "Animator", "transitions": [ { "to": "A", "exitTime": -1 } ]})",
  };
  for (const char* component : bad) {
    Json tree = {{"name", "X"}, {"components", Json::array({Json::parse(component)})}};
    auto result = LoadObjectTree(tree, "bad.json");
    EXPECT_FALSE(result.root) << component;
    // The message must name the component and go on to a field, hence the dot.
    EXPECT_NE(result.error.find("Animator."), std::string::npos) << result.error;
  }
}

}  // namespace
}  // namespace lk
