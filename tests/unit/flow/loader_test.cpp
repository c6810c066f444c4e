// Flowcharts in level files: loading, load errors, cloning a level template, saving.
#include "engine/object/instantiate.h"
#include "engine/physics/box_collider_2d.h"
#include "flow/drag_handlers.h"
#include "flow/draggable2d.h"
#include "flow/handlers.h"
#include "unit/flow/flow_fixture.h"

namespace lk::test {
namespace {

// The level shared by three of the tests below. Its flowchart refers to Room/Door and Key by paths
// relative to the level's own root, and both objects stand later in the text than the references
// to them. Block 0 is DropOnDoor and block 1 is Start; the saving test relies on that order when
// it indexes blocks, and on Door being variable 1. Changing names, counts or order here means
// changing the expectations in those tests.
const char* kLevel = R"({
  "name": "Level1", "tag": "Level",
  "components": [
    { "type": "Flowchart",
      "variables": [ { "key": "DoorOpen", "type": "boolean", "value": false },
                     { "key": "Door", "type": "object", "value": { "ref": "Room/Door" } },
                     { "key": "Tries", "type": "integer", "value": 2 } ],
      "blocks": [
        { "name": "DropOnDoor", "description": "the key opens the door",
          "handler": { "type": "DragCompleted", "draggableObject": { "ref": "Key", "component": "Draggable2D" },
                       "targetObject": { "ref": "Room/Door", "component": "BoxCollider2D" } },
          "commands": [
            { "type": "SetVariable", "variable": "DoorOpen", "value": true },
            { "type": "TestProbe", "tag": "opened" } ] },
        { "name": "Start", "handler": { "type": "GameStarted" },
          "commands": [ { "type": "TestProbe", "tag": "started" },
                        { "type": "TestProbe", "tag": "waiting", "mode": "wait" } ] } ] } ],
  "children": [
    { "name": "Room", "children": [
      { "name": "Door", "transform": { "position": [1.2, -0.5, 0] },
        "components": [ { "type": "BoxCollider2D", "size": [1.4, 2.6], "isTrigger": true } ] } ] },
    { "name": "Key", "components": [ { "type": "BoxCollider2D" }, { "type": "Draggable2D" } ] } ] })";

// Walks from the loaded object down to one block's commands and handler, then runs a frame. The
// pointer checks use ASSERT because the lines after them dereference the result.
TEST_F(FlowTest, ALevelFileLoadsVariablesBlocksHandlersAndCommands) {
  GameObject* level = Load(kLevel);
  ASSERT_NE(level, nullptr);
  auto* f = level->GetComponent<Flowchart>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->variables().size(), 3u);
  // The variable was written as a path, so getting an object with this name back shows that the
  // reference was resolved and not merely stored.
  EXPECT_EQ(f->GetObjectVariable("Door")->name(), "Door");
  EXPECT_EQ(f->GetIntegerVariable("Tries"), 2);

  Block* drop = f->FindBlock("DropOnDoor");
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->description(), "the key opens the door");
  ASSERT_EQ(drop->commands().size(), 2u);
  // Index 1 is the probe tagged "opened"; the SetVariable command before it has index 0.
  Command* second = drop->CommandAt(1);
  EXPECT_EQ(second->gameObject(), level);  // commands are components of the flowchart's object
  EXPECT_EQ(second->GetBlock(), drop);
  EXPECT_EQ(second->CommandIndex(), 1);
  // The cast gives null for any other handler type, so the assert below also checks that
  // "DragCompleted" in the text created the right class.
  auto* handler = dynamic_cast<DragCompleted*>(drop->handler());
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->GetBlock(), drop);
  // Both references name a component as well as a path, so the handler holds the collider and the
  // draggable directly, and the test goes back to their objects for the names.
  EXPECT_EQ(handler->targetObject->gameObject()->name(), "Door");
  EXPECT_EQ(handler->draggableObject->gameObject()->name(), "Key");
  // The handler registered with the draggable when it was enabled.
  EXPECT_EQ(handler->draggableObject->Handlers().size(), 1u);

  Frames(1);  // the game-started handler runs its block
  // Both probes are traced in the same frame: the one in "wait" mode records its tag first and
  // then holds the block, which is why Start still counts as running below.
  EXPECT_EQ(Trace(), T({"started", "waiting"}));
  EXPECT_TRUE(f->IsBlockRunning("Start"));
  EXPECT_TRUE(f->Validate().empty());
}

// Each case puts one mistake into an otherwise small level and checks that the message says where
// it is. Positions count from 0, so the second command in a block is reported as command 1.
TEST_F(FlowTest, LoadErrorsNameTheBlockAndTheCommandIndex) {
  // Takes raw JSON text for the two arrays and pastes it between fixed parts, so an argument must
  // be a complete array, "[]" when that side does not matter.
  auto level = [](const std::string& variables, const std::string& blocks) {
    return R"({"name": "L", "components": [{"type": "Flowchart", "variables": )" + variables +
           R"(, "blocks": )" + blocks + "}]}";
  };
  struct Case {
    std::string json;
    // Fragments that must all occur somewhere in the message. Their order and the wording between
    // them are left free.
    std::vector<const char*> expected;
  } cases[] = {
      {level("[]", R"([{"name": "B", "commands": [{"type": "Comment"}, {"type": "Nope"}]}])"),
       {"unknown component type \"Nope\"", "(in block 'B', command 1)"}},
      {level("[]", R"([{"name": "B", "commands": [{"type": "Wait", "duration": "long"}]}])"),
       {"field \"Wait.duration\"", "expected a number", "(in block 'B', command 0)"}},
      {level("[]", R"([{"name": "B", "commands": [{"type": "Wait", "seconds": 1}]}])"),
       {"field \"Wait.seconds\"", "unknown field", "(in block 'B', command 0)"}},
      {level("[]", R"([{"name": "B", "commands": [{"type": "Clickable2D"}]}])"),
       {"\"Clickable2D\" is not a command", "(in block 'B', command 0)"}},
      {level("[]", R"([{"name": "B", "handler": {"type": "Wait"}}])"),
       {"block 'B': \"Wait\" is not an event handler"}},
      {level("[]", R"([{"name": "B", "handler": {"type": "MessageReceived", "message": 3}}])"),
       {"MessageReceived.message", "(in block 'B', handler)"}},
      {level("[]", R"([{"name": "B"}, {"name": "B"}])"), {"block 'B' is declared twice"}},
      {level("[]", R"([{"commands": []}])"), {"block 0: needs a \"name\""}},
      {level("[]", R"([{"name": "B", "command": []}])"), {"block 0: unknown key \"command\""}},
      {level("[]", R"([{"name": "B", "commands": [{"type": "If", "value": {"var": 1}}]}])"),
       {"\"var\" must name a variable", "(in block 'B', command 0)"}},
      {level(R"([{"key": "x", "type": "int"}])", "[]"), {"variable 'x': \"type\" must be one of"}},
      {level(R"([{"key": "x", "type": "float", "value": "big"}])", "[]"),
       {"expected a number", "(in variable 'x')"}},
      {level(R"([{"key": "x", "type": "float"}, {"key": "x", "type": "boolean"}])", "[]"),
       {"variable 'x' is declared twice"}},
      {level(R"([{"key": "o", "type": "object", "value": {"ref": "Missing"}}])", "[]"),
       {"dangling reference \"Missing\"", "(in variable 'o')"}},
  };
  for (const auto& c : cases) {
    std::string error = LoadError(c.json);
    for (const char* part : c.expected)
      EXPECT_NE(error.find(part), std::string::npos) << error << "\n  wanted: " << part;
    // The file name given to the loader must be in the message too, whichever part of the level
    // failed.
    EXPECT_NE(error.find("test.json"), std::string::npos) << error;
  }
}

// One template is instantiated twice, so a pointer left aimed at the template or at the other copy
// shows up as a wrong owner or a wrong root.
TEST_F(FlowTest, InstantiatingALevelTemplateClonesItsFlowchart) {
  // The tree is loaded without going through the fixture's Load, because the template itself is
  // needed here. templ refers into loaded, so loaded has to outlive its use at the end of the
  // test.
  TreeLoadResult loaded = LoadObjectTree(Json::parse(kLevel), "test.json");
  ASSERT_TRUE(loaded.root) << loaded.error;
  const GameObject& templ = *loaded.root;
  GameObject* a = scene.Instantiate(templ);
  GameObject* b = scene.Instantiate(templ);
  auto* fa = a->GetComponent<Flowchart>();
  auto* fb = b->GetComponent<Flowchart>();
  ASSERT_NE(fa, nullptr);
  ASSERT_NE(fb, nullptr);

  // Each copy's blocks hold that copy's own commands and handler.
  for (auto [go, f] : {std::pair{a, fa}, std::pair{b, fb}}) {
    Block* drop = f->FindBlock("DropOnDoor");
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->commands().size(), 2u);
    // The three links of a command, to its object, its block and its flowchart, are checked
    // separately, since one of them could be right while another still points at the source.
    for (const auto& c : drop->commands()) {
      EXPECT_EQ(c->gameObject(), go);
      EXPECT_EQ(c->GetBlock(), drop);
      EXPECT_EQ(c->GetFlowchart(), f);
    }
    // An unchecked cast: it holds because kLevel gives DropOnDoor a DragCompleted handler.
    auto* h = static_cast<DragCompleted*>(drop->handler());
    EXPECT_EQ(h->gameObject(), go);
    EXPECT_EQ(h->GetBlock(), drop);
    // Climbing from the referenced door to the top of its tree must end at this copy. A reference
    // copied unchanged would end at the template's root instead.
    EXPECT_EQ(h->targetObject->gameObject()->transform()->root()->gameObject(), go);
    EXPECT_EQ(f->GetObjectVariable("Door")->transform()->root()->gameObject(), go);
  }
  // The copies run on their own.
  fa->SetIntegerVariable("Tries", 9);
  // Still the 2 from kLevel, although the first copy now holds 9.
  EXPECT_EQ(fb->GetIntegerVariable("Tries"), 2);
  // Both commands of this block finish at once, so the variable can be read right after the call
  // without running a frame.
  ASSERT_TRUE(fa->ExecuteBlock("DropOnDoor"));
  EXPECT_TRUE(fa->GetBooleanVariable("DoorOpen"));
  EXPECT_FALSE(fb->GetBooleanVariable("DoorOpen"));
  // The template was never executed and must keep its loaded value, or later copies would start
  // with the door open.
  EXPECT_FALSE(templ.GetComponent<Flowchart>()->GetBooleanVariable("DoorOpen"));
}

// A handler may stand beside the flowchart and name its block with a "block" key. One handler here
// names a real block and one a block that does not exist; the second is logged, yet the load still
// succeeds.
TEST_F(FlowTest, HandlersMayBeComponentsNamingTheirBlock) {
  GameObject* level = Load(R"({"name": "L", "components": [
      {"type": "Flowchart", "blocks": [{"name": "Hi", "commands": [{"type": "TestProbe", "tag": "hi"}]}]},
      {"type": "MessageReceived", "block": "Hi", "message": "hello"},
      {"type": "MessageReceived", "block": "Missing", "message": "x"}]})");
  auto* f = level->GetComponent<Flowchart>();
  EXPECT_TRUE(log::Contains("no block named 'Missing'"));
  // Two handlers exist, but they listen for different messages, so "hello" starts one block.
  EXPECT_EQ(f->ReceiveMessage("hello"), 1);
  EXPECT_EQ(Trace(), T({"hi"}));
  EXPECT_EQ(f->Validate().size(), 1u);  // the handler without a block

  GameObject* copy = scene.Instantiate(*level);
  auto* fc2 = copy->GetComponent<Flowchart>();
  // In the copy, the block must be tied to the copy's own handler component, not to the one on the
  // source object.
  EXPECT_EQ(fc2->FindBlock("Hi")->handler()->gameObject(), copy);
  EXPECT_EQ(fc2->ReceiveMessage("hello"), 1);
}

// Saves a loaded flowchart field by field, puts the result in place of the original component,
// loads that and compares.
TEST_F(FlowTest, SavedFlowchartsLoadBackTheSame) {
  GameObject* level = Load(kLevel);
  auto* f = level->GetComponent<Flowchart>();
  const TypeInfo* type = f->Type();
  // The fields are saved one at a time through the type's reflection data, so the "type" key that
  // the loader needs is added by hand.
  Json saved = {{"type", "Flowchart"},
                {"variables", type->FindField("variables")->save(*f)},
                {"blocks", type->FindField("blocks")->save(*f)}};
  EXPECT_EQ(saved["blocks"][0]["commands"][0]["variable"], "DoorOpen");
  // The level file said "Room/Door"; the saved path also contains the level's own name.
  EXPECT_EQ(saved["blocks"][0]["handler"]["targetObject"]["ref"], "Level1/Room/Door");
  EXPECT_EQ(saved["variables"][1]["value"]["ref"], "Level1/Room/Door");

  // Paths are saved from the scene root; loading again under a wrapper named like the level resolves them.
  Json wrapper = {{"name", "Wrapper"}, {"children", Json::array({Json::parse(kLevel)})}};
  // Only the components are replaced. The children still come from kLevel, so the door and the key
  // exist for the saved paths to find.
  wrapper["children"][0]["components"] = Json::array({saved});
  TreeLoadResult again = LoadObjectTree(wrapper, "saved.json");
  ASSERT_TRUE(again.root) << again.error;
  auto* f2 = again.root->transform()->GetChild(0)->gameObject()->GetComponent<Flowchart>();
  Json resaved = type->FindField("blocks")->save(*f2);
  // Commands are compared as JSON, for both blocks. The handler and the object variable are
  // checked below by the objects they resolve to.
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(resaved[i]["commands"], saved["blocks"][i]["commands"]);
  auto* h = static_cast<DragCompleted*>(f2->FindBlock("DropOnDoor")->handler());
  EXPECT_EQ(h->targetObject->gameObject()->name(), "Door");
  EXPECT_EQ(f2->GetObjectVariable("Door")->name(), "Door");
}

}  // namespace
}  // namespace lk::test
