#pragma once
// What the in-window inspector shows of the game beyond the engine's own objects: the flowcharts, the
// inventory, the panel stack and the console. The game implements it; the window's inspector reads it, so
// the backend never includes the game. Frame control (pause, one step) is kept here for the frame loop.
#include <cstddef>
#include <string>
#include <vector>

namespace lk {

struct InspectedVariable {
  std::string key;
  std::string type;   // "boolean", "integer", ...
  std::string value;  // the text form the console's "var" reads back
};

struct InspectedBlock {
  std::string name;
  std::string handler;  // the event that starts it ("" when only called)
  bool running = false;
  int command = -1;                   // index of the running command, -1 when idle
  std::vector<std::string> commands;  // each command's display name and summary
};

struct InspectedFlowchart {
  std::string owner;  // the path of the flowchart's object
  std::vector<InspectedBlock> blocks;
  std::vector<InspectedVariable> variables;
};

struct InspectedItem {
  int id = 0;
  std::string name;
  std::string kind;
  int count = 0;  // units in the inventory bar
};

/// Pause and single steps asked for by the inspector; the frame loop honours them.
struct FrameControl {
  bool paused = false;
  int stepFrames = 0;  // frames still to run while paused
};

class InspectorSource {
 public:
  virtual ~InspectorSource() = default;
  /// Every flowchart of the scene, the running level's first.
  virtual std::vector<InspectedFlowchart> Flowcharts() = 0;
  /// Sets a variable of the flowchart at that index (in Flowcharts() order) from its text form.
  virtual bool SetVariable(size_t flowchart, const std::string& key, const std::string& text,
                           std::string* error) = 0;
  /// The item catalogue with the units of each in the inventory bar.
  virtual std::vector<InspectedItem> Items() = 0;
  /// The panel stack, bottom first.
  virtual std::vector<std::string> Panels() = 0;
  /// Queues a console command; it runs between frames and its reply joins ConsoleLines().
  virtual void Submit(const std::string& line) = 0;
  /// The console's commands and replies, oldest first.
  virtual const std::vector<std::string>& ConsoleLines() const = 0;
  /// Pause and step requests.
  virtual FrameControl& frameControl() = 0;
};

}  // namespace lk
