#pragma once
// Shared set-up of the flow tests: a scene with a frame loop, a flowchart, and a probe command that
// records what ran and ends the way it is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/res/object_loader.h"
#include "flow/flowchart.h"
#include "flow/register_types.h"

namespace lk::test {

/// What the probes entered, in order ("a", "b", "b:stopped" ...).
std::vector<std::string>& Trace();

/// A command that records its tag on enter and then continues, jumps, stops its block or waits.
class Probe : public Command {
 public:
  enum class Mode { Continue, Jump, Stop, Wait };
  std::string tag;
  Mode mode = Mode::Continue;
  int jumpTo = 0;
  int entered = 0;
  int stopped = 0;

  void OnEnter() override;
  void OnStopExecuting() override;
  std::string GetSummary() const override { return tag.empty() ? "Error: No tag" : tag; }
  static void Reflect(TypeBuilder<Probe>& t);
};

/// Registers the flow types and the probe once.
void RegisterTestTypes();

struct Registered {
  Registered() {
    RegisterTestTypes();
    log::SetStderrEnabled(false);
    log::ClearRecords();
    Trace().clear();
  }
};

class FlowTest : public ::testing::Test, protected Registered {
 protected:
  Scene scene;
  FrameLoop loop{scene};
  GameObject* go = scene.CreateObject("Chart");
  Flowchart* fc = go->AddComponent<Flowchart>();

  /// Runs n frames of dt seconds.
  void Frames(int n, float dt = 0.1f) { loop.Run(n, dt); }
  /// Adds a probe with a tag and mode to a block.
  Probe* AddProbe(Block* b, const std::string& tag, Probe::Mode mode = Probe::Mode::Continue,
                  int jumpTo = 0) {
    Probe* p = fc->AddCommand<Probe>(b);
    p->tag = tag;
    p->mode = mode;
    p->jumpTo = jumpTo;
    return p;
  }
  /// A block of probes that continue, tagged by the letters of tags.
  Block* ProbeBlock(const std::string& name, const std::string& tags) {
    Block* b = fc->CreateBlock(name);
    for (char c : tags) AddProbe(b, std::string(1, c));
    return b;
  }
  /// Loads an object tree from JSON text into the scene (failing the test on a load error).
  GameObject* Load(const std::string& json) {
    TreeLoadResult r = LoadObjectTree(Json::parse(json), "test.json");
    EXPECT_EQ(r.error, "");
    return r.root ? scene.Adopt(std::move(r.root)) : nullptr;
  }
  /// The load error of an object tree from JSON text ("" when it loaded).
  static std::string LoadError(const std::string& json) {
    return LoadObjectTree(Json::parse(json), "test.json").error;
  }
  static std::vector<std::string> T(std::initializer_list<const char*> items) {
    return std::vector<std::string>(items.begin(), items.end());
  }
};

}  // namespace lk::test
