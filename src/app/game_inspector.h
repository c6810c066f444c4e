#pragma once
// The game's side of the window's inspector: flowcharts, inventory, panels and the console, read from
// the running scene; console lines typed in the inspector or given on stdin run between frames.
#include <mutex>
#include <string>
#include <vector>

#include "app/console.h"
#include "engine/inspect/inspector_source.h"

namespace lk::app {

class GameInspector : public InspectorSource {
 public:
  explicit GameInspector(Console& console) : console_(console) {}

  std::vector<InspectedFlowchart> Flowcharts() override;
  bool SetVariable(size_t flowchart, const std::string& key, const std::string& text,
                   std::string* error) override;
  std::vector<InspectedItem> Items() override;
  std::vector<std::string> Panels() override;
  void Submit(const std::string& line) override;
  const std::vector<std::string>& ConsoleLines() const override { return lines_; }
  FrameControl& frameControl() override { return frameControl_; }

  /// Runs the queued lines up to a "wait"; with echo, each reply is printed on stdout too (the
  /// --console prompt).
  void RunPending(bool echo);
  /// True when no line is queued and no "wait" holds.
  bool Idle();
  /// Queues a line from another thread (the stdin reader).
  void SubmitFromThread(const std::string& line);

  /// Console lines kept for the inspector.
  static constexpr size_t kMaxLines = 200;

 private:
  void Remember(const std::string& line);
  Console& console_;
  std::mutex mutex_;
  std::vector<std::string> pending_;
  std::vector<std::string> lines_;
  FrameControl frameControl_;
};

}  // namespace lk::app
