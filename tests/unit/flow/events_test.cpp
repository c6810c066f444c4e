// The event dispatcher, and taps and drags from the event system reaching flowchart handlers.
#include <algorithm>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "flow/clickable2d.h"
#include "flow/drag_handlers.h"
#include "flow/draggable2d.h"
#include "flow/event_dispatcher.h"
#include "flow/flow_events.h"
#include "unit/flow/flow_fixture.h"

namespace lk::test {
namespace {

struct Ping {
  int n;
};
struct Pong {};

// Delivery goes event by event in subscription order, so a1 and b1 both come before a2. The
// returned token keeps a subscription alive; resetting or destroying it unsubscribes.
TEST(EventDispatcherTest, EverySubscriberOfATypeGetsEveryEventOfThatType) {
  EventDispatcher d;
  std::vector<std::string> got;
  auto a = d.Subscribe<Ping>([&](const Ping& p) { got.push_back("a" + std::to_string(p.n)); });
  auto b = d.Subscribe<Ping>([&](const Ping& p) { got.push_back("b" + std::to_string(p.n)); });
  auto c = d.Subscribe<Pong>([&](const Pong&) { got.push_back("pong"); });
  d.Raise(Ping{1});
  d.Raise(Ping{2});
  EXPECT_EQ(got, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
  // The count is per event type: the Pong subscriber is left out.
  EXPECT_EQ(d.SubscriberCount<Ping>(), 2u);
  a.Reset();
  {
    // With a reset, the two Ping subscribers are b and this one. Leaving the braces destroys the
    // token and takes the count to 1.
    auto scoped = d.Subscribe<Ping>([&](const Ping&) { got.push_back("scoped"); });
    EXPECT_EQ(d.SubscriberCount<Ping>(), 2u);
  }
  EXPECT_EQ(d.SubscriberCount<Ping>(), 1u);  // gone with its token
  got.clear();
  d.Raise(Ping{3});
  EXPECT_EQ(got, (std::vector<std::string>{"b3"}));
}

TEST(EventDispatcherTest, SubscriptionsMayChangeDuringDelivery) {
  EventDispatcher d;
  std::vector<std::string> got;
  // The tokens are declared ahead of the lambdas because the first callback resets two of them and
  // fills a third by reference. Being declared after d and got, they are also destroyed before
  // both.
  EventDispatcher::Subscription first, second, third, late;
  first = d.Subscribe<Ping>([&](const Ping&) {
    got.push_back("first");
    first.Reset();  // itself
    third.Reset();  // one not yet called
    // A subscriber added during a delivery waits for the next Raise, so "late" is missing from the
    // first result and comes after "second" in the next.
    late = d.Subscribe<Ping>([&](const Ping&) { got.push_back("late"); });
  });
  second = d.Subscribe<Ping>([&](const Ping&) { got.push_back("second"); });
  third = d.Subscribe<Ping>([&](const Ping&) { got.push_back("third"); });
  d.Raise(Ping{0});
  EXPECT_EQ(got, (std::vector<std::string>{"first", "second"}));
  got.clear();
  d.Raise(Ping{0});
  EXPECT_EQ(got, (std::vector<std::string>{"second", "late"}));
}

// A level with a camera (100 pixels per world unit, world origin at the screen centre), a key that drags
// and a door that takes it, and a flowchart reporting each drag event and taps on the door.
const char* kDragLevel = R"({
  "name": "Level",
  "components": [{ "type": "Flowchart", "blocks": [
    { "name": "Started", "handler": { "type": "DragStarted", "draggableObject": { "ref": "Key", "component": "Draggable2D" } },
      "commands": [ { "type": "TestProbe", "tag": "started" } ] },
    { "name": "Entered", "handler": { "type": "DragEntered", "draggableObject": { "ref": "Key", "component": "Draggable2D" },
                                      "targetObject": { "ref": "Door", "component": "BoxCollider2D" } },
      "commands": [ { "type": "TestProbe", "tag": "entered" } ] },
    { "name": "Completed", "handler": { "type": "DragCompleted", "draggableObject": { "ref": "Key", "component": "Draggable2D" },
                                        "targetObject": { "ref": "Door", "component": "BoxCollider2D" } },
      "commands": [ { "type": "TestProbe", "tag": "completed" } ] },
    { "name": "Exited", "handler": { "type": "DragExited", "draggableObject": { "ref": "Key", "component": "Draggable2D" },
                                     "targetObject": { "ref": "Door", "component": "BoxCollider2D" } },
      "commands": [ { "type": "TestProbe", "tag": "exited" } ] },
    { "name": "Tapped", "handler": { "type": "ObjectClicked", "clickableObject": { "ref": "Door", "component": "Clickable2D" } },
      "commands": [ { "type": "TestProbe", "tag": "tapped" } ] } ] }],
  "children": [
    { "name": "Camera", "transform": { "position": [0, 0, -10] }, "components": [{ "type": "Camera", "orthographicSize": 5.68 }] },
    { "name": "Key", "transform": { "position": [-2, 0, 0] },
      "components": [{ "type": "BoxCollider2D" }, { "type": "Draggable2D", "returnOnCompleted": true, "returnDuration": 0 }] },
    { "name": "Door", "transform": { "position": [2, 0, 0] },
      "components": [{ "type": "BoxCollider2D", "isTrigger": true }, { "type": "Clickable2D" }] },
    { "name": "Vase", "transform": { "position": [0, 3, 0] },
      "components": [{ "type": "BoxCollider2D" }, { "type": "Clickable2D" }] } ] })";

class PointerTest : public FlowTest {
 protected:
  // The pointer tests expect a queued move and the drag event it leads to within one frame, so
  // both systems run in the same loop. A failed load ends the set-up at the ASSERT, before level
  // is dereferenced, and gtest then skips the test body.
  void SetUp() override {
    SetScreenSize(640, 1136);
    loop.AddSystem(&events);
    loop.AddSystem(&physics);
    level = Load(kDragLevel);
    ASSERT_NE(level, nullptr);
    key = level->transform()->Find("Key")->gameObject();
    drag = key->GetComponent<Draggable2D>();
    Frames(1);
  }
  // The screen size is set through a free function and not held by the fixture, so it has to be
  // put back after each test.
  void TearDown() override { ResetScreen(); }
  // Maps a world point to pixels: the camera shows 2 * 5.68 = 11.36 units over 1136 pixels, which
  // gives 100 pixels per unit around the centre (320, 568). The door at (2, 0) is at pixel (520,
  // 568).
  static Vec2 Screen(Vec2 world) { return {320 + 100 * world.x, 568 + 100 * world.y}; }

  EventSystem events;
  Physics2D physics;
  // These point into the tree that Load handed to the scene, which owns it; they are null until
  // SetUp has run.
  GameObject* level = nullptr;
  GameObject* key = nullptr;
  Draggable2D* drag = nullptr;
};

TEST_F(PointerTest, DraggingOntoATargetEntersCompletesAndExitsInOrder) {
  events.queue().Down(Screen({-2, 0}));
  events.queue().Move(Screen({-1, 0}));  // past the drag threshold: the drag begins here
  Frames(1);
  EXPECT_TRUE(drag->IsDragging());
  EXPECT_EQ(Trace(), T({"started"}));

  // When the drag began the key was at x = -2 and the pointer at -1, an offset of -1. A pointer at
  // 3 therefore puts the key at 2, right on the door.
  events.queue().Move(Screen({3, 0}));
  Frames(1);
  EXPECT_NEAR(key->transform()->position().x, 2, 1e-4f);  // keeps the offset it had at the drag's start
  EXPECT_EQ(Trace(), T({"started", "entered"}));

  // Completion is reported before the exit, although the key's return and both events fall within
  // this one frame.
  events.queue().Up(Screen({3, 0}));
  Frames(1);
  EXPECT_FALSE(drag->IsDragging());
  EXPECT_EQ(key->transform()->position(), (Vec3{-2, 0, 0}));  // returnOnCompleted, at once
  EXPECT_EQ(Trace(), T({"started", "entered", "completed", "exited"}));
}

TEST_F(PointerTest, ADropAwayFromTheTargetCompletesNothingAndReturns) {
  // At 0.1 s a frame the return takes two frames. From the drop at (0, -2) to the start at (-2,
  // 0), y is -1 after the first.
  drag->returnDuration = 0.2f;
  // The global dispatcher outlives this test, so the token must stay local: its destruction
  // removes a lambda that captures by reference.
  EventDispatcher::Subscription cancelled = EventDispatcher::Global().Subscribe<DragCancelledEvent>(
      [&](const DragCancelledEvent& e) { Trace().push_back(e.draggable == drag ? "cancelled" : "other"); });
  // Driven by code, as an inventory slot does: enter the door, leave it again, drop elsewhere.
  drag->BeginDrag({-2, 0});
  // The drag begins at the key's own centre, so there is no offset and the key goes exactly to the
  // points given. A frame follows each move so that the key is seen on the door and then off it.
  drag->Drag({2, 0});
  Frames(1);
  drag->Drag({0, -2});
  Frames(1);
  // The cancelled event is raised inside EndDrag, as the trace is checked with no frame in
  // between.
  drag->EndDrag({0, -2});
  EXPECT_EQ(Trace(), T({"started", "entered", "exited", "cancelled"}));
  EXPECT_TRUE(drag->IsReturning());
  Frames(1);  // half way back
  EXPECT_NEAR(key->transform()->position().y, -1, 1e-4f);
  // This makes 0.3 s in all, past the 0.2 s return, so the key is exactly at its start again.
  Frames(2);
  EXPECT_EQ(key->transform()->position(), (Vec3{-2, 0, 0}));
  EXPECT_FALSE(drag->IsReturning());
}

// A drop its target refuses (the target's block is still running from the last drop) starts nothing, so
// the object goes back as from a drop on nothing instead of staying at the target.
TEST_F(PointerTest, ADropWhoseBlockIsStillRunningReturnsLikeADropOnNothing) {
  // Without a return on completion, the key's position tells an accepted drop (2) from a refused
  // one (-2).
  drag->returnOnCompleted = false;
  Block* completed = level->GetComponent<Flowchart>()->FindBlock("Completed");
  // A waiting probe keeps the Completed block running after the first drop, which is what makes
  // the target refuse the second.
  static_cast<test::Probe*>(completed->commands()[0].Get())->mode = test::Probe::Mode::Wait;
  auto dropOnDoor = [&] {
    drag->BeginDrag({-2, 0});
    drag->Drag({2, 0});
    Frames(1);
    // No frame follows, so the checks after each call see what EndDrag did by itself.
    drag->EndDrag({2, 0});
  };
  dropOnDoor();
  EXPECT_TRUE(completed->IsRunning());
  EXPECT_EQ(key->transform()->position(), (Vec3{2, 0, 0}));  // accepted: stays where it was dropped
  // The key is put back by hand and given a frame, so the second drag starts away from the door as
  // the first did.
  key->transform()->SetPosition({-2, 0, 0});
  Frames(1);
  dropOnDoor();
  EXPECT_EQ(key->transform()->position(), (Vec3{-2, 0, 0}));  // refused: back at once
  // The refused drop did not run the block's command again.
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "completed"), 1);
}

// A press and release at one point, queued for the same frame, count as a tap. The door's collider
// is a trigger and still receives it.
TEST_F(PointerTest, ATapOnAColliderRunsOnlyItsOwnClickedHandler) {
  events.queue().Down(Screen({0, 3}));
  events.queue().Up(Screen({0, 3}));  // the vase: clickable, but no handler names it
  Frames(1);
  EXPECT_TRUE(Trace().empty());
  events.queue().Down(Screen({2, 0}));
  events.queue().Up(Screen({2, 0}));
  Frames(1);
  EXPECT_EQ(Trace(), T({"tapped"}));

  // Turning clicks off takes effect without a frame: the same tap leaves the trace at its single
  // entry.
  level->transform()->Find("Door")->gameObject()->GetComponent<Clickable2D>()->clickEnabled = false;
  events.queue().Down(Screen({2, 0}));
  events.queue().Up(Screen({2, 0}));
  Frames(1);
  EXPECT_EQ(Trace(), T({"tapped"}));
}

TEST_F(PointerTest, DisabledHandlersStopListeningAndUnregister) {
  auto* f = level->GetComponent<Flowchart>();
  auto* completed = static_cast<DragCompleted*>(f->FindBlock("Completed")->handler());
  // Four handlers name the key, but only the DragCompleted one is in this list.
  EXPECT_EQ(drag->Handlers().size(), 1u);
  // Disabling removes the handler from the draggable within the call; enabling it below puts it
  // back once, not twice.
  completed->SetEnabled(false);
  EXPECT_TRUE(drag->Handlers().empty());
  drag->BeginDrag({-2, 0});
  drag->Drag({2, 0});
  Frames(1);
  drag->EndDrag({2, 0});
  // The drop on the door now runs no Completed block, while the started and entered handlers,
  // still enabled, work as before.
  EXPECT_EQ(Trace(), T({"started", "entered"}));
  completed->SetEnabled(true);
  EXPECT_EQ(drag->Handlers().size(), 1u);
}

}  // namespace
}  // namespace lk::test
