// Flowchart figures: command steps per second through the executor, and loading a level's flowchart.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/res/object_loader.h"
#include "flow/flowchart.h"
#include "flow/register_types.h"

namespace lk {
namespace {

// Each benchmark calls this before it loads a level, so that the Flowchart types are registered by
// then and writing log lines does not add to the times.
void Quiet() {
  RegisterFlowTypes();
  log::SetStderrEnabled(false);
}

// A counting loop: Label, Set Variable, If, Jump per turn (4 steps), ending after `turns` turns.
Json LoopLevel(int turns) {
  // The limit is a variable of the flowchart, so the If reads two variables on every turn. While n
  // is below the limit, the Jump inside the If goes back to the label; once they are equal the If
  // fails, the Jump is passed over and the block runs out.
  return Json::parse(R"({"name": "Bench", "components": [{"type": "Flowchart",
    "variables": [{"key": "n", "type": "integer"}, {"key": "limit", "type": "integer", "value": )" +
                     std::to_string(turns) + R"(}],
    "blocks": [{"name": "Loop", "commands": [
      {"type": "Label", "key": "top"},
      {"type": "SetVariable", "variable": "n", "operator": "+=", "value": 1},
      {"type": "If", "variable": "n", "compare": "<", "value": {"var": "limit"}},
      {"type": "Jump", "targetLabel": "top"},
      {"type": "End"}]}]}]})");
}

// 100,000 command steps through one block, frames stepped whenever the block yields.
void BM_CommandSteps(benchmark::State& state) {
  Quiet();
  Scene scene;
  FrameLoop loop(scene);
  // 25,000 turns of four steps make up the 100,000 steps of one run.
  TreeLoadResult r = LoadObjectTree(LoopLevel(25000), "bench");
  GameObject* go = scene.Adopt(std::move(r.root));
  auto* f = go->GetComponent<Flowchart>();
  Block* b = f->FindBlock("Loop");
  uint64_t steps = 0;
  int frames = 0;
  for (auto _ : state) {
    // Without this reset n would still stand at the limit, and every run after the first would end
    // in its first turn.
    f->SetIntegerVariable("n", 0);
    // StepCount keeps adding up over the runs of a block, so each run is measured as a difference.
    uint64_t before = b->StepCount();
    f->ExecuteBlock(b);
    // ExecuteBlock can return with the block still running. Stepping frames lets it go on, and the
    // cost of those frames is part of the measured time.
    while (b->IsRunning()) {
      loop.Step(1.0f / 60);
      ++frames;
    }
    steps += b->StepCount() - before;
  }
  // kIsRate divides the total by the elapsed time, so the sum over all iterations goes in here,
  // not an average.
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  state.counters["steps/run"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
  state.counters["frames/run"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CommandSteps)->Unit(benchmark::kMillisecond);

// Straight-line blocks: 100 commands that continue at once, run 1,000 times (one run per frame).
void BM_StraightBlockSteps(benchmark::State& state) {
  Quiet();
  Json commands = Json::array();
  // Even places get a SetVariable and odd ones a Comment, so the block holds fifty of each.
  for (int i = 0; i < 100; ++i)
    commands.push_back(
        i % 2 ? Json{{"type", "Comment"}, {"text", "step"}}
              : Json{{"type", "SetVariable"}, {"variable", "x"}, {"operator", "+="}, {"value", 0.5}});
  Json level = {
      {"name", "Bench"},
      {"components", Json::array({{{"type", "Flowchart"},
                                   {"variables", Json::array({{{"key", "x"}, {"type", "float"}}})},
                                   {"blocks", Json::array({{{"name", "Run"}, {"commands", commands}}})}}})}};
  Scene scene;
  GameObject* go = scene.Adopt(LoadObjectTree(level, "bench").root);
  auto* f = go->GetComponent<Flowchart>();
  Block* b = f->FindBlock("Run");
  uint64_t steps = 0;
  for (auto _ : state) {
    uint64_t before = b->StepCount();
    // Nothing waits for the block here, unlike in the loop benchmark: none of its commands waits,
    // so a run is expected to be over when ExecuteBlock returns.
    for (int i = 0; i < 1000; ++i) {
      scene.clock().BeginFrame(1.0f / 60);  // a new frame for the per-frame step allowance
      f->ExecuteBlock(b);
    }
    steps += b->StepCount() - before;
  }
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StraightBlockSteps)->Unit(benchmark::kMillisecond);

// A level file with 20 blocks of 10 commands each (200 commands), with handlers, references and bindings.
std::string BigLevelText() {
  std::string blocks;
  for (int b = 0; b < 20; ++b) {
    // The comma goes before every block but the first, because JSON allows none after the last.
    if (b) blocks += ",";
    const std::string n = std::to_string(b);
    // Block b uses the variable, the object and the handler target that carry its own number. Its
    // Call names the next block, and the modulo closes the ring: Block19 calls Block0. These names
    // must match the variables and children built further down, or the references would point at
    // nothing.
    blocks += R"({"name": "Block)" + n + R"(",
      "handler": {"type": "ObjectClicked", "clickableObject": {"ref": "Room/Thing)" +
              n + R"(", "component": "Clickable2D"}},
      "commands": [
        {"type": "If", "variable": "Open)" +
              n + R"(", "value": false},
        {"type": "SetVariable", "variable": "Open)" +
              n + R"(", "value": true},
        {"type": "SetActive", "targetGameObject": {"ref": "Room/Thing)" +
              n + R"("}, "activeState": {"var": "Open)" + n + R"("}},
        {"type": "Wait", "duration": 0.5},
        {"type": "InvokeMethod", "targetObject": {"ref": "Room"}, "methodName": "Open", "argument": "Thing)" +
              n + R"("},
        {"type": "Else"},
        {"type": "Call", "targetBlock": "Block)" +
              std::to_string((b + 1) % 20) + R"(", "mode": "continue"},
        {"type": "End"},
        {"type": "SendMessage", "message": "changed", "messageTarget": "all"},
        {"type": "Comment", "text": "block )" +
              n + R"( done"}]})";
  }
  std::string variables, children;
  // Variables and children share one loop, so that every OpenN has its ThingN. A change of the
  // count has to be made here, in the block loop and in the modulo of the Call together.
  for (int b = 0; b < 20; ++b) {
    if (b) {
      variables += ",";
      children += ",";
    }
    variables += R"({"key": "Open)" + std::to_string(b) + R"(", "type": "boolean", "value": false})";
    children += R"({"name": "Thing)" + std::to_string(b) +
                R"(", "components": [{"type": "BoxCollider2D"}, {"type": "Clickable2D"}]})";
  }
  // The things are children of Room, and Room is a child of the level's root, which is what the
  // path Room/Thing7 in the blocks spells out.
  return R"({"name": "Level", "components": [{"type": "Flowchart", "variables": [)" + variables +
         R"(], "blocks": [)" + blocks + R"(]}], "children": [{"name": "Room", "children": [)" + children +
         "]}]}";
}

void BM_LoadLevel200Commands(benchmark::State& state) {
  Quiet();
  const std::string text = BigLevelText();
  // Parsed once outside the timed loop, so the variant with argument 0 measures object building
  // without the JSON parser.
  const Json parsed = Json::parse(text);
  const bool fromText = state.range(0) != 0;
  for (auto _ : state) {
    TreeLoadResult r =
        fromText ? LoadObjectTree(Json::parse(text), "bench") : LoadObjectTree(parsed, "bench");
    // SkipWithError marks the run as failed and ends the loop at its next check, so a level that
    // does not load yields an error in place of a misleadingly short time.
    if (!r.root) state.SkipWithError(r.error.c_str());
    // The result goes out of scope at the end of each pass, so destroying the loaded tree is timed
    // along with loading it.
    benchmark::DoNotOptimize(r.root);
  }
  state.SetLabel(fromText ? "parse + load" : "load from parsed JSON");
}
// Argument 0 loads from the parsed JSON and 1 parses the text each time; the difference between
// the two is the cost of parsing.
BENCHMARK(BM_LoadLevel200Commands)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lk

BENCHMARK_MAIN();
