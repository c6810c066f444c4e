// The standard commands, written the way level files write them.
#include <stdlib.h>

#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "flow/set_variable.h"
#include "support/temp_folder.h"
#include "unit/flow/flow_fixture.h"

namespace lk::test {
namespace {

// A level whose flowchart holds the variables and blocks given (as JSON text).
std::string Level(const std::string& variables, const std::string& blocks,
                  const std::string& children = "[]") {
  // The pieces are pasted in as they are, so each must be a complete JSON array. The root's name,
  // Level, is also the flowchart's name in listings and problem texts.
  return R"({"name": "Level", "components": [{"type": "Flowchart", "variables": )" + variables +
         R"(, "blocks": )" + blocks + R"(}], "children": )" + children + "}";
}

// A probe adds its tag to Trace() when it runs, so the trace shows which commands ran and in what
// order. With "mode": "wait", written out by hand in some tests, it also holds its block until
// Continue() is called, and adds the tag with ":stopped" if the block is stopped first.
std::string ProbeJson(const char* tag) {
  return std::string(R"({"type": "TestProbe", "tag": ")") + tag + "\"}";
}

class CommandsTest : public FlowTest {
 protected:
  // Keeps the loaded root in level, so that tests can reach the children by index in the order the
  // JSON lists them. Gives null if the level did not load.
  Flowchart* LoadChart(const std::string& variables, const std::string& blocks,
                       const std::string& children = "[]") {
    level = Load(Level(variables, blocks, children));
    return level ? level->GetComponent<Flowchart>() : nullptr;
  }
  GameObject* level = nullptr;
};

TEST_F(CommandsTest, IfElseIfElseChainsRunOneBranch) {
  // The commands by index: 0 If, 1 one, 2 ElseIf, 3 two, 4 nested If, 5 two-y, 6 its End, 7
  // ElseIf, 8 big, 9 Else, 10 other, 11 End, 12 after. The indent checks at the end rely on these
  // numbers.
  const std::string blocks =
      "[{\"name\": \"Main\", \"commands\": [" +
      std::string(R"({"type": "If", "variable": "x", "compare": "==", "value": 1},)") + ProbeJson("one") +
      "," + R"({"type": "ElseIf", "variable": "x", "compare": "==", "value": {"var": "two"}},)" +
      ProbeJson("two") + "," + R"({"type": "If", "variable": "y", "value": true},)" + ProbeJson("two-y") +
      "," + R"({"type": "End"},)" + R"({"type": "ElseIf", "variable": "x", "compare": ">=", "value": 10},)" +
      ProbeJson("big") + "," + R"({"type": "Else"},)" + ProbeJson("other") + "," + R"({"type": "End"},)" +
      ProbeJson("after") + "]}]";
  Flowchart* f = LoadChart(R"([{"key": "x", "type": "integer"}, {"key": "y", "type": "boolean"},
                               {"key": "two", "type": "integer", "value": 2}])",
                           blocks);
  ASSERT_NE(f, nullptr);
  struct Case {
    int x;
    bool y;
    std::vector<std::string> trace;
  } cases[] = {
      {1, false, T({"one", "after"})},   {2, true, T({"two", "two-y", "after"})},
      {2, false, T({"two", "after"})},   {12, false, T({"big", "after"})},
      {3, false, T({"other", "after"})},
  };
  // With x = 12 both 12 == 1 and 12 == two (2) fail, and the search for the next branch must step
  // over the nested If together with its End; taking that End for the outer one would lose "big".
  // With x = 2 and y true the nested branch runs, and the later branches are skipped after it.
  for (const auto& c : cases) {
    Trace().clear();
    f->SetIntegerVariable("x", c.x);
    f->SetBooleanVariable("y", c.y);
    f->ExecuteBlock("Main");
    EXPECT_EQ(Trace(), c.trace) << "x = " << c.x << ", y = " << c.y;
  }
  // Nesting depth is known for listings.
  Block* b = f->FindBlock("Main");
  // ElseIf sits at the depth of the If it continues, while the commands between them go one
  // deeper. The nested If is therefore at 1 and its probe at 2.
  EXPECT_EQ(b->CommandAt(0)->IndentLevel(), 0);
  EXPECT_EQ(b->CommandAt(2)->IndentLevel(), 0);  // ElseIf
  EXPECT_EQ(b->CommandAt(4)->IndentLevel(), 1);  // nested If
  EXPECT_EQ(b->CommandAt(5)->IndentLevel(), 2);
  EXPECT_EQ(b->CommandAt(6)->IndentLevel(), 1);  // its End
  EXPECT_TRUE(log::Records().empty());
}

TEST_F(CommandsTest, AConditionOnAMissingVariableIsFalseAndLogged) {
  Flowchart* f = LoadChart("[]", "[{\"name\": \"Main\", \"commands\": [" +
                                     std::string(R"({"type": "If", "variable": "gone", "value": 1},)") +
                                     ProbeJson("in") + R"(, {"type": "End"}, )" + ProbeJson("out") + "]}]");
  // The failed condition skips to End, and the block then carries on, so a broken reference costs
  // the branch but not the rest of the block.
  f->ExecuteBlock("Main");
  EXPECT_EQ(Trace(), T({"out"}));
  EXPECT_TRUE(log::Contains("missing variable 'gone'"));
}

TEST_F(CommandsTest, SetVariableOperators) {
  Flowchart* f =
      LoadChart(R"([{"key": "i", "type": "integer", "value": 7}, {"key": "f", "type": "float", "value": 1.5},
                               {"key": "b", "type": "boolean"}, {"key": "s", "type": "string", "value": "ab"},
                               {"key": "v", "type": "vector3", "value": [1, 2, 3]}])",
                R"([{"name": "Main"}])");
  // Main starts without commands; each case below puts its own SetVariable in and takes it out
  // again.
  Block* b = f->FindBlock("Main");
  // The var field is the variable read back afterwards, which in the "nope" case is an untouched
  // one. A null logged means that the case must leave no log record at all.
  struct Case {
    const char* json;
    const char* var;
    VariableValue expected;
    const char* logged;
  } cases[] = {
      {R"({"variable": "i", "operator": "+=", "value": 3})", "i", 10, nullptr},
      {R"({"variable": "i", "operator": "-=", "value": 12})", "i", -5, nullptr},
      {R"({"variable": "i", "operator": "*=", "value": 3})", "i", 21, nullptr},
      {R"({"variable": "i", "operator": "/=", "value": 2})", "i", 3, nullptr},
      {R"({"variable": "i", "operator": "/=", "value": 0})", "i", 7, "division by zero"},
      {R"({"variable": "i", "value": {"var": "f"}})", "i", 1, nullptr},
      {R"({"variable": "f", "operator": "*=", "value": 2})", "f", 3.0f, nullptr},
      {R"({"variable": "f", "operator": "/=", "value": 0.0})", "f", 1.5f, "division by zero"},
      {R"({"variable": "b", "operator": "toggle"})", "b", true, nullptr},
      {R"({"variable": "b", "value": true})", "b", true, nullptr},
      {R"({"variable": "b", "operator": "+=", "value": true})", "b", false, "not defined for a boolean"},
      {R"({"variable": "s", "operator": "+=", "value": "cd"})", "s", std::string("abcd"), nullptr},
      {R"({"variable": "s", "value": 3})", "s", std::string("ab"), "cannot use an integer"},
      {R"({"variable": "v", "operator": "*=", "value": 2})", "v", Vec3{2, 4, 6}, nullptr},
      {R"({"variable": "v", "operator": "+=", "value": [1, 1]})", "v", Vec3{2, 3, 3}, nullptr},
      {R"({"variable": "i", "operator": "toggle"})", "i", 7, "toggle is for booleans"},
      {R"({"variable": "nope", "value": 1})", "i", 7, "missing variable 'nope'"},
  };
  // Integers drop the fraction: 7 / 2 gives 3, and 1.5 assigned to i gives 1. An operation that is
  // refused (division by zero, += on a boolean, an integer given to a string, toggle on an
  // integer) leaves the old value and logs why. A vector written with two numbers has 0 as its
  // third, so [1, 2, 3] += [1, 1] gives [2, 3, 3].
  for (const auto& c : cases) {
    // Fresh values for each case.
    f->SetIntegerVariable("i", 7);
    f->SetFloatVariable("f", 1.5f);
    f->SetBooleanVariable("b", false);
    f->SetStringVariable("s", "ab");
    f->SetVector3Variable("v", {1, 2, 3});
    // Cleared for each case, since the checks below look at the whole log.
    log::ClearRecords();
    Json j = Json::parse(c.json);
    // The type is the same for every row, so it is added here and left out of the table.
    j["type"] = "SetVariable";
    LoadContext ctx;
    // The loader gets the level as the root of the tree this component joins.
    ctx.root = level;
    Component* cmd = LoadComponentInto(level, j, ctx);
    ASSERT_NE(cmd, nullptr) << ctx.error;
    // The cast is unchecked; it holds because the type was set to SetVariable just above.
    auto* set = static_cast<SetVariable*>(cmd);
    b->AddCommand(set);
    f->ExecuteBlock(b);
    EXPECT_EQ(f->GetVariable(c.var)->value(), c.expected) << c.json;
    if (c.logged)
      EXPECT_TRUE(log::Contains(c.logged)) << c.json;
    else
      EXPECT_TRUE(log::Records().empty()) << c.json << ": " << log::Records()[0].message;
    EXPECT_FALSE(b->IsRunning());  // every case continues
    // Destroy is completed by a frame, so one is run before the next case. A command left in the
    // block would run again on the fresh values and spoil the next result.
    scene.Destroy(set);
    Frames(1);
  }
}

TEST_F(CommandsTest, WaitCountsGameSecondsAndIsStoppedWithItsBlock) {
  Flowchart* f = LoadChart(R"([{"key": "d", "type": "float", "value": 0.25}])",
                           R"([{"name": "Main", "commands": [{"type": "Wait", "duration": {"var": "d"}}, )" +
                               ProbeJson("after") + "]}]");
  f->ExecuteBlock("Main");
  // The duration is read from d as 0.25 s, which two of the fixture's frames do not reach and the
  // third does.
  Frames(2);
  EXPECT_TRUE(Trace().empty());
  Frames(1);
  EXPECT_EQ(Trace(), T({"after"}));

  Trace().clear();
  f->ExecuteBlock("Main");
  f->StopBlock("Main");
  Frames(5);
  EXPECT_TRUE(Trace().empty());
  // Stopping the block must also end the routine that was counting the time; if it lived on, it
  // could resume a block that is no longer running.
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(CommandsTest, CallContinuesWaitsOrStops) {
  // Other pauses in the middle, which separates what happens at the call from what happens once
  // the called block ends.
  const std::string other = R"({"name": "Other", "commands": [)" + ProbeJson("o1") +
                            R"(, {"type": "TestProbe", "tag": "ow", "mode": "wait"}, )" + ProbeJson("o2") +
                            "]}";
  // In every mode Other starts at once and runs up to its wait. With "continue" Main then runs m
  // and finishes; with "wait" Main stays running and m comes after o2; with "stop" Main ends at
  // the call and m is not reached.
  struct Case {
    const char* mode;
    std::vector<std::string> atOnce;
    bool mainRunning;
    std::vector<std::string> afterOther;
  } cases[] = {
      {"continue", T({"o1", "ow", "m"}), false, T({"o1", "ow", "m", "o2"})},
      {"wait", T({"o1", "ow"}), true, T({"o1", "ow", "o2", "m"})},
      {"stop", T({"o1", "ow"}), false, T({"o1", "ow", "o2"})},
  };
  for (const auto& c : cases) {
    // Removes the level of the case before, so that its blocks play no part in this one.
    scene.Clear();
    Trace().clear();
    Flowchart* f = LoadChart(
        "[]", R"([{"name": "Main", "commands": [{"type": "Call", "targetBlock": "Other", "mode": ")" +
                  std::string(c.mode) + "\"}, " + ProbeJson("m") + "]}, " + other + "]");
    f->ExecuteBlock("Main");
    EXPECT_EQ(Trace(), c.atOnce) << c.mode;
    EXPECT_EQ(f->IsBlockRunning("Main"), c.mainRunning) << c.mode;
    // Command 1 of Other is the waiting probe. Letting it go runs o2 within this call, and in the
    // "wait" case m as well, so no frame is needed before the trace is checked.
    f->FindBlock("Other")->CommandAt(1)->Continue();
    EXPECT_EQ(Trace(), c.afterOther) << c.mode;
    EXPECT_FALSE(f->HasExecutingBlocks());
  }
}

TEST_F(CommandsTest, CallReachesOtherFlowchartsAndCanRestartItsOwnBlock) {
  // "Again" calls itself with stop until n reaches 3; then Main's call into the child flowchart runs Hello.
  Flowchart* f = LoadChart(R"([{"key": "n", "type": "integer"}])",
                           R"([{"name": "Again", "commands": [
                                 {"type": "SetVariable", "variable": "n", "operator": "+=", "value": 1},
                                 {"type": "If", "variable": "n", "compare": "<", "value": 3},
                                 {"type": "Call", "targetBlock": "Again", "mode": "stop"},
                                 {"type": "End"},
                                 {"type": "Call", "targetFlowchart": {"ref": "Child", "component": "Flowchart"},
                                  "targetBlock": "Hello", "mode": "wait"}]}])",
                           R"([{"name": "Child", "components": [{"type": "Flowchart", "blocks": [
                                 {"name": "Hello", "commands": [)" +
                               ProbeJson("hello") + "]}]}]}]");
  f->ExecuteBlock("Again");
  EXPECT_EQ(f->GetIntegerVariable("n"), 3);
  // The first run sets n to 1 and restarts, the second sets it to 2 and restarts, and the third
  // sets it to 3, fails 3 < 3 and goes on past End. That makes three executions. For the restart
  // to work, "stop" has to end the calling block before the target starts, since here they are the
  // same block.
  EXPECT_EQ(f->FindBlock("Again")->ExecutionCount(), 3);
  EXPECT_EQ(Trace(), T({"hello"}));
  EXPECT_FALSE(f->HasExecutingBlocks());  // "wait" on a block that ends at once goes straight on
}

TEST_F(CommandsTest, JumpGoesToItsLabel) {
  Flowchart* f = LoadChart(R"([{"key": "n", "type": "integer"}])",
                           R"([{"name": "Loop", "commands": [
                                 {"type": "Label", "key": "top"},
                                 {"type": "SetVariable", "variable": "n", "operator": "+=", "value": 1},
                                 {"type": "If", "variable": "n", "compare": "<", "value": 5},
                                 {"type": "Jump", "targetLabel": "top"},
                                 {"type": "End"},
                                 {"type": "Jump", "targetLabel": "nowhere"},)" +
                               ProbeJson("done") + "]}]");
  // Jump leaves the If without passing its End. The loop adds 1 until 5 < 5 fails; the jump to a
  // label that does not exist is then logged and passed over, so "done" still runs.
  f->ExecuteBlock("Loop");
  EXPECT_EQ(f->GetIntegerVariable("n"), 5);
  EXPECT_EQ(Trace(), T({"done"}));
  EXPECT_TRUE(log::Contains("no label 'nowhere'"));
}

TEST_F(CommandsTest, StopBlockAndStopFlowchart) {
  const std::string waiter = R"({"type": "TestProbe", "tag": "w", "mode": "wait"})";
  Flowchart* f =
      LoadChart("[]",
                R"([{"name": "Waiting", "commands": [)" + waiter + R"(]},
                               {"name": "StopIt", "commands": [{"type": "StopBlock", "targetBlock": "Waiting"},)" +
                    ProbeJson("a") + R"(]},
                               {"name": "StopAll", "commands": [
                                 {"type": "StopFlowchart", "targetFlowcharts": [{"ref": "Child", "component": "Flowchart"}]},)" +
                    ProbeJson("b") + R"(, {"type": "StopFlowchart", "stopParentFlowchart": true},)" +
                    ProbeJson("never") + "]}]",
                R"([{"name": "Child", "components": [{"type": "Flowchart", "blocks": [
                                 {"name": "ChildWaits", "commands": [)" +
                    waiter + "]}]}]}]");
  // The child's flowchart is a separate one with blocks of its own; it is fetched so that its
  // block can be started directly.
  Flowchart* child = level->transform()->GetChild(0)->gameObject()->GetComponent<Flowchart>();
  f->ExecuteBlock("Waiting");
  f->ExecuteBlock("StopIt");
  // The waiting probe reports that it was stopped before StopBlock moves on to the next command,
  // so its entry comes ahead of "a".
  EXPECT_EQ(Trace(), T({"w", "w:stopped", "a"}));

  Trace().clear();
  f->ExecuteBlock("Waiting");
  child->ExecuteBlock("ChildWaits");
  f->ExecuteBlock("StopAll");
  // Both waiting blocks start first. Stopping the child gives the first "w:stopped" and leaves
  // StopAll running, so b follows. Stopping the parent flowchart then ends Waiting, the second
  // "w:stopped", and StopAll itself, which is why "never" is missing.
  EXPECT_EQ(Trace(), T({"w", "w", "w:stopped", "b", "w:stopped"}));
  EXPECT_FALSE(f->HasExecutingBlocks());
  EXPECT_FALSE(child->HasExecutingBlocks());
}

TEST_F(CommandsTest, ObjectCommands) {
  Flowchart* f =
      LoadChart(R"([{"key": "door", "type": "object", "value": {"ref": "Door"}}])",
                R"([{"name": "Main", "commands": [
                                 {"type": "SetActive", "targetGameObject": {"var": "door"}, "activeState": false},
                                 {"type": "SetSpriteOrder", "targetSprites": [{"ref": "Lamp", "component": "SpriteRenderer"}],
                                  "orderInLayer": 7},
                                 {"type": "InvokeMethod", "targetObject": {"ref": "Lamp"}, "methodName": "Nope",
                                  "argument": "x"},
                                 {"type": "Destroy", "targetGameObject": {"ref": "Lamp"}},
                                 {"type": "SetActive"}]}])",
                R"([{"name": "Door"}, {"name": "Lamp", "components": [{"type": "SpriteRenderer"}]}])");
  GameObject* door = level->transform()->GetChild(0)->gameObject();
  GameObject* lamp = level->transform()->GetChild(1)->gameObject();
  // Fetched before the run and read before the next frame: Lamp is destroyed by the block, and the
  // pointer is of no use once the frame has removed it.
  auto* sr = lamp->GetComponent<SpriteRenderer>();
  // The unknown method and the SetActive without a target are each logged, and neither ends the
  // block: Destroy comes after the first and still takes effect.
  f->ExecuteBlock("Main");
  EXPECT_FALSE(door->activeSelf());
  EXPECT_EQ(sr->sortingOrder, 7);
  EXPECT_TRUE(log::Contains("has a method 'Nope'"));
  EXPECT_TRUE(log::Contains("no object to set active"));
  // Destroy marks the object at once, but it leaves the tree with the next frame, when the level's
  // two children become one.
  EXPECT_TRUE(lamp->IsDestroying());
  Frames(1);
  EXPECT_EQ(level->transform()->childCount(), 1);
}

class Greeter : public Component {
 public:
  std::string got;
  void Hello(const std::string& who) { got += "hello " + who + ";"; }
  // Gives the method the name by which InvokeMethod looks it up; the text in the level must match
  // it exactly.
  static void Reflect(TypeBuilder<Greeter>& t) { t.Method("Hello", &Greeter::Hello); }
};

TEST_F(CommandsTest, InvokeMethodSendsTheArgumentAtUse) {
  // The type has to be registered before the level is loaded, because the loader creates the
  // component from its type name.
  TypeRegistry::Global().Register<Greeter>("TestGreeter");
  Flowchart* f = LoadChart(R"([{"key": "who", "type": "string", "value": "cat"}])",
                           R"([{"name": "Main", "commands": [
                                 {"type": "InvokeMethod", "targetObject": {"ref": "G"}, "methodName": "Hello",
                                  "argument": {"var": "who"}}]}])",
                           R"([{"name": "G", "components": [{"type": "TestGreeter"}]}])");
  auto* g = level->transform()->GetChild(0)->gameObject()->GetComponent<Greeter>();
  f->ExecuteBlock("Main");
  f->SetStringVariable("who", "dog");
  f->ExecuteBlock("Main");
  // The argument is looked up on each run, so the change from cat to dog between the runs shows in
  // the second greeting. A value fixed at loading would give cat twice.
  EXPECT_EQ(g->got, "hello cat;hello dog;");
}

TEST_F(CommandsTest, SendMessageReachesThisOrEveryFlowchart) {
  // A block started by the message "hi". Its tag is a placeholder, so that the same text can serve
  // for both flowcharts.
  const std::string listener = R"({"name": "OnHi", "handler": {"type": "MessageReceived", "message": "hi"},
                                   "commands": [{"type": "TestProbe", "tag": "TAG"}]})";
  auto tagged = [&](const char* tag) {
    std::string s = listener;
    // The search is case sensitive, so it passes the lower-case "tag" key and finds the
    // placeholder; 3 is the placeholder's length.
    s.replace(s.find("TAG"), 3, tag);
    return s;
  };
  Flowchart* f = LoadChart(
      "[]", "[" + tagged("here") + R"(,
                               {"name": "Same", "commands": [{"type": "SendMessage", "message": "hi"}]},
                               {"name": "All", "commands": [{"type": "SendMessage", "message": "hi",
                                                              "messageTarget": "all"}]},
                               {"name": "One", "commands": [{"type": "SendMessage", "message": "hi",
                                 "targetFlowchart": {"ref": "Child", "component": "Flowchart"}}]}])",
      R"([{"name": "Child", "components": [{"type": "Flowchart", "blocks": [)" + tagged("there") + "]}]}]");
  // With neither a target nor a messageTarget, the message stays in the flowchart that sends it.
  // "All" reaches both flowcharts, and "One" names the child, so the sender's own listener stays
  // silent.
  f->ExecuteBlock("Same");
  EXPECT_EQ(Trace(), T({"here"}));
  Trace().clear();
  f->ExecuteBlock("All");
  EXPECT_EQ(Trace(), T({"here", "there"}));
  Trace().clear();
  f->ExecuteBlock("One");
  EXPECT_EQ(Trace(), T({"there"}));
  EXPECT_EQ(Flowchart::BroadcastMessage("nobody listens"), 0);
}

TEST_F(CommandsTest, SummariesNameWhatIsMissing) {
  // The first nine commands each lack something they need, and the last two are complete.
  // InvokeMethod is given an object so that its summary gets as far as the missing method name.
  Flowchart* f = LoadChart("[]", R"([{"name": "Main", "commands": [
      {"type": "If"}, {"type": "SetVariable"}, {"type": "Call"}, {"type": "Jump"}, {"type": "SetActive"},
      {"type": "InvokeMethod", "targetObject": {"ref": "."}}, {"type": "SendMessage"}, {"type": "PlaySound"},
      {"type": "SetAnimatorBool"}, {"type": "Wait", "duration": 2},
      {"type": "SetVariable", "variable": "n", "operator": "+=", "value": 2}]}])");
  Block* b = f->FindBlock("Main");
  const char* expected[] = {"Error: No variable selected",
                            "Error: Variable not selected",
                            "Error: No target block selected",
                            "Error: No label selected",
                            "Error: No game object selected",
                            "Error: No method specified",
                            "Error: No message specified",
                            "Error: No sound clip selected",
                            "Error: No animator selected",
                            "2 seconds",
                            "n += 2"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(b->CommandAt(i)->GetSummary(), expected[i]) << i;
  std::vector<std::string> problems = f->Validate();
  // Nine problems for eleven commands: the Wait and the last SetVariable have proper summaries and
  // are not reported. A problem names the block, the flowchart, the command's index and its type,
  // which is enough to find it in a level file.
  EXPECT_EQ(problems.size(), 9u);
  EXPECT_NE(problems[0].find("block 'Main' of flowchart 'Level', command 0 (If): Error:"), std::string::npos);
}

TEST_F(CommandsTest, SaveAndLoadVariableUseTheSettingsStore) {
  lk::test::TempFolder folder("lk-flow");
  ASSERT_FALSE(folder.Path().empty());
  // The global store is pointed at the temp folder before anything is saved, and reopened to read
  // from there.
  SetDataFolder(folder.Path());
  SettingsStore::ReopenGlobal();
  Flowchart* f =
      LoadChart(R"([{"key": "Volume", "type": "float", "value": 0.4}, {"key": "On", "type": "boolean"},
                               {"key": "Where", "type": "vector3"}])",
                R"([{"name": "Save", "commands": [{"type": "SaveVariable", "variable": "Volume"},
                                                              {"type": "SaveVariable", "variable": "On", "key": "Music"},
                                                              {"type": "SaveVariable", "variable": "Where"}]},
                               {"name": "Load", "commands": [{"type": "LoadVariable", "variable": "Volume"},
                                                              {"type": "LoadVariable", "variable": "On", "key": "Music"}]}])");
  f->SetBooleanVariable("On", true);
  // The stored key is an underscore followed by the variable's name, or by the key if one is
  // given: "_Volume" and "_Music". A boolean is stored as the integer 1 or 0. The vector3 is
  // refused with a log message.
  f->ExecuteBlock("Save");
  EXPECT_FLOAT_EQ(SettingsStore::Global().GetFloat("_Volume"), 0.4f);
  EXPECT_EQ(SettingsStore::Global().GetInt("_Music"), 1);
  EXPECT_TRUE(log::Contains("a vector3 variable cannot be saved"));

  SettingsStore::ReopenGlobal();  // as after a restart
  // Both values are moved away from what was saved, so that the checks after Load can pass only if
  // the values came from the store.
  f->SetFloatVariable("Volume", 1);
  f->SetBooleanVariable("On", false);
  f->ExecuteBlock("Load");
  EXPECT_FLOAT_EQ(f->GetFloatVariable("Volume"), 0.4f);
  EXPECT_TRUE(f->GetBooleanVariable("On"));
  // Puts the global folder and store back before the temp folder is removed.
  SetDataFolder("");
  SettingsStore::ReopenGlobal();
}

TEST_F(CommandsTest, SetAnimatorBoolSetsTheParameter) {
  Flowchart* f = LoadChart(R"([{"key": "anim", "type": "animator", "value": {"ref": "Cat"}}])",
                           R"([{"name": "Main", "commands": [
                                 {"type": "SetAnimatorBool", "animator": {"var": "anim"}, "parameterName": "Run"},
                                 {"type": "SetAnimatorBool", "animator": {"ref": "Cat"}, "parameterName": "Sit",
                                  "value": false}]}])",
                           R"([{"name": "Cat", "components": [{"type": "Animator"}]}])");
  auto* animator = level->transform()->GetChild(0)->gameObject()->GetComponent<Animator>();
  // The parameters start opposite to what the commands set, so both checks show a change. The
  // first command gives no value, which means true; it reaches the animator through a variable and
  // the second by direct reference.
  animator->AddParameter("Run", false);
  animator->AddParameter("Sit", true);
  EXPECT_EQ(f->GetAnimatorVariable("anim"), animator);
  f->ExecuteBlock("Main");
  EXPECT_TRUE(animator->GetBool("Run"));
  EXPECT_FALSE(animator->GetBool("Sit"));
  // The summary shows the variable's name in braces, not the animator it holds at the time.
  EXPECT_EQ(f->FindBlock("Main")->CommandAt(0)->GetSummary(), "{anim}: \"Run\" = true");
}

TEST_F(CommandsTest, EditorTextsAndListings) {
  std::vector<const FlowTypeInfo*> all = FlowInfoRegistry::Global().All();
  // Gives null for a type that is not registered, which the loop below turns into a failure that
  // names the type.
  auto find = [&](const std::string& type) -> const FlowTypeInfo* {
    for (const FlowTypeInfo* i : all)
      if (i->typeName == type) return i;
    return nullptr;
  };
  // The command and event handler types are looked up by the names used in level files, and each
  // must come with a display name and a help text.
  for (const char* type : {"If",
                           "ElseIf",
                           "Else",
                           "End",
                           "SetVariable",
                           "Wait",
                           "Call",
                           "StopBlock",
                           "StopFlowchart",
                           "SetActive",
                           "Destroy",
                           "SendMessage",
                           "PlaySound",
                           "PlayMusic",
                           "StopMusic",
                           "SetAnimatorBool",
                           "SetSpriteOrder",
                           "Comment",
                           "Jump",
                           "Label",
                           "InvokeMethod",
                           "DragCompleted",
                           "ObjectClicked",
                           "MessageReceived",
                           "GameStarted"}) {
    const FlowTypeInfo* info = find(type);
    ASSERT_NE(info, nullptr) << type;
    EXPECT_FALSE(info->displayName.empty()) << type;
    EXPECT_FALSE(info->helpText.empty()) << type;
  }
  EXPECT_TRUE(find("GameStarted")->isEventHandler);
  EXPECT_EQ(find("If")->category, "Flow");

  Flowchart* f =
      LoadChart(R"([{"key": "n", "type": "integer", "value": 1}])",
                R"([{"name": "Main", "handler": {"type": "MessageReceived", "message": "go"}, "commands": [
                                 {"type": "If", "variable": "n", "compare": ">", "value": 0},
                                 {"type": "Wait", "duration": 1},
                                 {"type": "End"}]}])");
  // The listing shows live state, so the block is started first. As 1 > 0 holds, it enters the If
  // and stops at Wait, command 1. No frame is run, so it is still there when the listing is made,
  // hence "running at 1". Commands inside the If are set two spaces further in.
  f->ExecuteBlock("Main");
  EXPECT_EQ(f->Listing(),
            "Flowchart 'Level'\n"
            "  var n (integer) = 1\n"
            "  block 'Main' [Message Received: go] (running at 1)\n"
            "    0 If  n > 0\n"
            "    1   Wait  1 seconds\n"
            "    2 End\n");
}

}  // namespace
}  // namespace lk::test
