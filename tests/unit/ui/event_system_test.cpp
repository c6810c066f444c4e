/*
 * Checks how pointer input finds its target and which handler calls follow, and in what order.
 * Tests place images or colliders, then either ask through Hit for the frontmost object at a point
 * or send presses, moves and releases through the fixture, which passes them to the event system
 * at once. Logging components append one text line per callback to a single shared list, so a
 * whole gesture is compared as one sequence across objects. The last test goes through the input
 * queue and the frame loop instead.
 */
#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/register_types.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace lk::test {
namespace {

// Records every pointer event it gets, by object name.
class EventLog : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler {
 public:
  // One function-local list serves EventLog and DragLog on every object, which keeps calls to
  // different objects in their true relative order. It outlives a test, so EventsTest::SetUp has
  // to empty it.
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  void OnPointerDown(PointerEventData&) override { Lines().push_back("down " + name()); }
  void OnPointerUp(PointerEventData&) override { Lines().push_back("up " + name()); }
  void OnPointerClick(PointerEventData&) override { Lines().push_back("click " + name()); }
  void OnPointerEnter(PointerEventData&) override { Lines().push_back("enter " + name()); }
  void OnPointerExit(PointerEventData&) override { Lines().push_back("exit " + name()); }
};

class DragLog : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  void OnBeginDrag(PointerEventData& e) override { EventLog::Lines().push_back("begin " + name() + At(e)); }
  void OnDrag(PointerEventData& e) override { EventLog::Lines().push_back("drag " + name() + At(e)); }
  void OnEndDrag(PointerEventData& e) override { EventLog::Lines().push_back("end " + name() + At(e)); }
  // Gives the pointer's x and its x movement, both cut to whole numbers: a move from 320 to 340
  // reads " 340,20".
  static std::string At(const PointerEventData& e) {
    return " " + std::to_string(static_cast<int>(e.position.x)) + "," +
           std::to_string(static_cast<int>(e.delta.x));
  }
};

// Accepts only the left half of its rectangle.
class LeftHalfOnly : public Component, public HitTestFilter {
 public:
  // Compared strictly with the x of the tested point and not derived from the rectangle, so a test
  // must set it: at 300, x = 290 passes and x = 300 does not.
  float splitX = 0;
  bool IsRaycastLocationValid(Vec2 p, const Camera*) const override { return p.x < splitX; }
};

class EventsTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    EventLog::Lines().clear();
  }
  std::vector<std::string>& lines() { return EventLog::Lines(); }
  // Turns the null of a miss into "none", so hits and misses compare as plain strings.
  std::string Hit(Vec2 p) {
    GameObject* g = events.Raycast(scene, p);
    return g ? g->name() : "none";
  }
};

TEST_F(EventsTest, FrontmostTargetUnderGroupsThatBlockRaysIsHit) {
  AddImage("Back", {320, 568}, {600, 600});
  Image* front = AddImage("Front", {320, 568}, {200, 200});  // later sibling: drawn over Back
  EXPECT_EQ(Hit({320, 568}), "Front");
  EXPECT_EQ(Hit({500, 568}), "Back");
  // Back spans x 20..620 and y 268..868, so this point misses both images, while x = 500 is
  // outside Front's 220..420 but still inside Back.
  EXPECT_EQ(Hit({639, 1135}), "none");

  front->raycastTarget = false;
  EXPECT_EQ(Hit({320, 568}), "Back");
  front->raycastTarget = true;

  // A hidden panel that still blocks rays keeps catching them (an input blocker); one that does not lets
  // them through its whole subtree.
  CanvasGroup* group = front->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0;
  EXPECT_EQ(Hit({320, 568}), "Front");
  group->blocksRaycasts = false;
  EXPECT_EQ(Hit({320, 568}), "Back");
  // AddImage anchors to the parent's bottom-left, so the next two lines re-anchor the child to
  // Front's centre. There it lies under the tested point, and only Front's group keeps it from
  // being hit.
  Image* child = AddImage("Child", {320, 568}, {50, 50}, front->transform());
  child->rectTransform()->anchorMin = child->rectTransform()->anchorMax = {0.5f, 0.5f};
  child->rectTransform()->SetAnchoredPosition({0, 0});
  EXPECT_EQ(Hit({320, 568}), "Back");
  group->ignoreParentGroups = false;
  CanvasGroup* childGroup = child->gameObject()->AddComponent<CanvasGroup>();
  childGroup->ignoreParentGroups = true;  // a subtree that opts out of its parents' groups
  EXPECT_EQ(Hit({320, 568}), "Child");

  // Deactivating Front removes the child as well: opting out of the parents' groups does not
  // detach it from an inactive parent.
  front->gameObject()->SetActive(false);
  EXPECT_EQ(Hit({320, 568}), "Back");
}

TEST_F(EventsTest, NestedCanvasWithItsOwnOrderIsInFrontAndFiltersRefineTheArea) {
  Image* low = AddImage("Low", {320, 568}, {200, 200});
  // Without a canvas of its own, Low would lie behind Later, its later sibling.
  Canvas* nested = low->gameObject()->AddComponent<Canvas>();
  nested->overrideSorting = true;
  nested->sortingOrder = 5;
  Image* later = AddImage("Later", {320, 568}, {200, 200});
  EXPECT_EQ(Hit({320, 568}), "Low");  // order 5 beats hierarchy order
  LeftHalfOnly* filter = low->gameObject()->AddComponent<LeftHalfOnly>();
  filter->splitX = 300;
  // Low spans x 220..420, so 290 and 310 are both inside its rectangle and only the filter tells
  // them apart.
  EXPECT_EQ(Hit({290, 568}), "Low");
  EXPECT_EQ(Hit({310, 568}), "Later");  // outside the filter: passes to what lies below
  (void)later;
}

TEST_F(EventsTest, ClickNeedsReleaseOverThePressedObjectWithoutDragging) {
  Image* a = AddImage("A", {200, 568}, {100, 100});
  Image* b = AddImage("B", {400, 568}, {100, 100});
  a->gameObject()->AddComponent<EventLog>();
  b->gameObject()->AddComponent<EventLog>();

  Tap({200, 568});
  // Exit follows the release although the pointer never moved: lifting it ends the hover.
  // LastPressed still names A afterwards.
  EXPECT_EQ(lines(), (std::vector<std::string>{"enter A", "down A", "up A", "click A", "exit A"}));
  EXPECT_EQ(events.LastPressed(), a->gameObject());

  lines().clear();
  // The release goes to A, which took the press, though the pointer is over B by then. Hover
  // follows the pointer, so the closing exit goes to B.
  Down({200, 568});
  Move({400, 568});
  Up({400, 568});
  EXPECT_EQ(lines(), (std::vector<std::string>{"enter A", "down A", "exit A", "enter B", "up A", "exit B"}));

  // Moving past the threshold and back is a drag, not a tap.
  lines().clear();
  Down({200, 568});
  // x = 230 is still inside A (150..250), so no exit is logged here, yet 30 pixels is past the
  // threshold.
  Move({230, 568});
  Move({200, 568});
  Up({200, 568});
  EXPECT_EQ(lines(), (std::vector<std::string>{"enter A", "down A", "up A", "exit A"}));

  // Within the threshold it is still a tap.
  lines().clear();
  Down({200, 568});
  // This shift is about 5.4 pixels long. Exit closes the log, so the click has to be the line
  // before it.
  Move({205, 570});
  Up({205, 570});
  EXPECT_EQ(lines().back(), "exit A");
  EXPECT_EQ(lines()[lines().size() - 2], "click A");
}

TEST_F(EventsTest, EventsBubbleToTheNearestHandlerAndDragsFollowThePointer) {
  Image* panel = AddImage("Panel", {320, 568}, {400, 400});
  panel->gameObject()->AddComponent<DragLog>();
  panel->gameObject()->AddComponent<EventLog>();
  Image* icon = AddImage("Icon", {320, 568}, {50, 50}, panel->transform());
  icon->rectTransform()->anchorMin = icon->rectTransform()->anchorMax = {0.5f, 0.5f};
  icon->rectTransform()->SetAnchoredPosition({0, 0});

  Down({320, 568});
  // Crossing the threshold starts the drag and delivers it in the same move, hence begin and drag
  // both at 340 with a delta of 20. The release happens where the pointer already is, so end
  // reports a delta of 0.
  Move({340, 568});
  Move({360, 568});
  Up({360, 568});
  // The icon has no handlers: the panel takes the press, enter goes to both objects' handlers (the panel's).
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"enter Panel", "down Panel", "begin Panel 340,20", "drag Panel 340,20",
                                      "drag Panel 360,20", "up Panel", "end Panel 360,0", "exit Panel"}));
  EXPECT_EQ(events.LastPressed(), panel->gameObject());
  EXPECT_FALSE(events.IsPointerDown());
}

TEST_F(EventsTest, ButtonsCallDataAndCodeListenersOnlyWhenInteractable) {
  Image* image = AddImage("Ok", {320, 568}, {100, 60});
  Button* button = image->gameObject()->AddComponent<Button>();
  GameObject* target = scene.CreateObject("Target");
  struct Receiver : Component {
    std::vector<std::string> got;
    void Take(const std::string& a) { got.push_back(a); }
    // The onClick entry names its method as text, so Take is exposed under that name here and the
    // type is registered before an instance is added.
    static void Reflect(TypeBuilder<Receiver>& t) { t.Method("Take", &Receiver::Take); }
  };
  TypeRegistry::Global().Register<Receiver>("TestReceiver");
  Receiver* receiver = target->AddComponent<Receiver>();
  button->onClick.push_back({target, "Take", "win-d1_open"});
  int calls = 0;
  button->AddListener([&] {
    ++calls;
    button->RemoveAllListeners();  // rewiring from inside a click is allowed
    button->AddListener([&] { calls += 10; });
  });

  // The first tap adds 1: a listener added during a click waits for the next one, or calls would
  // already be 11. The second tap runs only the replacement, 1 + 10 = 11. RemoveAllListeners
  // leaves the onClick entry in place, so the receiver gets a string from both taps.
  Tap({320, 568});
  EXPECT_EQ(receiver->got, (std::vector<std::string>{"win-d1_open"}));
  EXPECT_EQ(calls, 1);
  Tap({320, 568});
  EXPECT_EQ(calls, 11);

  button->interactable = false;
  Tap({320, 568});
  EXPECT_EQ(calls, 11);
  button->interactable = true;
  // The button's own flag is on again, so the group alone has to stop this tap.
  image->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Tap({320, 568});
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(receiver->got.size(), 2u);  // the two taps while interactable
}

TEST_F(EventsTest, CollidersUnderTheCameraAreHitWhenNoInterfaceIsInTheWay) {
  RegisterPhysicsTypes();
  GameObject* camObject = scene.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->transform()->SetPosition({0, 0, -10});
  camObject->AddComponent<Camera>()->orthographicSize = 5.68f;  // 100 pixels per unit on this screen
  auto addBox = [&](const std::string& name, Vec2 at, int order) {
    GameObject* go = scene.CreateObject(name);
    go->transform()->SetPosition(Vec3(at, 0));
    go->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    go->AddComponent<SpriteRenderer>()->sortingOrder = order;
    go->AddComponent<EventLog>();
    return go;
  };
  // On screen Door covers x 220..420 and Wall 270..470. Both lie under 320, where the sorting
  // order decides; 450 is past Door's edge and finds only Wall.
  addBox("Door", {0, 0}, 2);
  addBox("Wall", {0.5f, 0}, 1);
  EXPECT_EQ(Hit({320, 568}), "Door");  // higher sorting order in front
  EXPECT_EQ(Hit({320 + 130, 568}), "Wall");
  Tap({320, 568});
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"enter Door", "down Door", "up Door", "click Door", "exit Door"}));
  EXPECT_NEAR(events.pointer().worldPosition.x, 0, 1e-4f);

  // An interface element over the door takes the ray even without handlers (a blocker).
  AddImage("Blocker", {320, 568}, {640, 1136});
  EXPECT_EQ(Hit({320, 568}), "Blocker");
  // The third argument reports whether the hit came from the interface rather than from a
  // collider.
  EXPECT_TRUE([&] {
    bool ui = false;
    events.Raycast(scene, {320, 568}, &ui);
    return ui;
  }());
}

TEST_F(EventsTest, QueuedInputIsDeliveredAtTheStartOfTheFrame) {
  AddImage("A", {200, 568}, {100, 100})->gameObject()->AddComponent<EventLog>();
  events.queue().Down({200, 568});
  events.queue().Up({200, 568});
  EXPECT_TRUE(lines().empty());
  loop.Step(0.016f);
  // Enter, down, up, click and exit arrive within one step. The went-down flag holds even though
  // the release came in the same frame, and the next step clears it.
  EXPECT_EQ(lines().size(), 5u);
  EXPECT_TRUE(events.PointerWentDownThisFrame());
  loop.Step(0.016f);
  EXPECT_FALSE(events.PointerWentDownThisFrame());
}

}  // namespace
}  // namespace lk::test
