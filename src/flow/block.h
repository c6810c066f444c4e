#pragma once
// A named list of commands of a flowchart, and the executor that runs them.
//
// The executor is a loop, not a recursion: a command that continues at once just moves the loop on, so
// a long block runs in the same frame without growing the stack and without any per-frame polling.
// A block that enters more than kMaxStepsPerFrame commands in one frame (a Jump loop that never waits)
// is paused and goes on in the next frame, with a warning.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/object.h"

namespace lk {

class Command;
class EventHandler;
class Flowchart;
class Routine;

class Block : public Object {
 public:
  /// Commands one block may enter in one frame before it yields to the next frame.
  static constexpr int kMaxStepsPerFrame = 10000;

  Block(Flowchart* owner, std::string name);
  ~Block() override;

  /// The block's name, unique in its flowchart.
  const std::string& name() const { return name_; }
  /// A note for the author (from the data's "description").
  const std::string& description() const { return description_; }
  /// Sets the note.
  void SetDescription(std::string d) { description_ = std::move(d); }
  /// The flowchart that owns this block.
  Flowchart* flowchart() const { return flowchart_; }
  /// The commands in order (an entry reads none once its component was destroyed).
  const std::vector<Ref<Command>>& commands() const { return commands_; }
  /// The command at index, or nullptr.
  Command* CommandAt(int index) const;
  /// The event handler that starts this block, or nullptr.
  EventHandler* handler() const;

  /// Appends a command (it must live on the flowchart's object) and makes this block its parent.
  void AddCommand(Command* command);
  /// Makes handler the one that starts this block.
  void SetHandler(EventHandler* handler);

  /// True from the start of a run until its last command continues or the block is stopped.
  bool IsRunning() const { return running_; }
  /// The command the block is at (running or waiting), or -1 when idle.
  int ActiveCommandIndex() const { return running_ ? current_ : -1; }
  /// The command the block is at, or nullptr.
  Command* ActiveCommand() const;
  /// How many times the block was started.
  int ExecutionCount() const { return executionCount_; }
  /// Commands entered since the block was created (benchmarks and tests).
  uint64_t StepCount() const { return steps_; }

  /// Recomputes every command's index and If/End nesting depth (after commands were added).
  void RefreshIndices();
  /// "block 'Name' of flowchart 'Object'", for logs.
  std::string Describe() const;

 private:
  friend class Flowchart;
  friend class Command;
  friend struct FlowchartIo;

  /// Starts a run at startIndex; the flowchart checked that the block is idle.
  void Start(int startIndex, std::function<void()> onComplete);
  /// Stops the run; the waiting command (unless it is the requester) gets OnStopExecuting.
  void Stop(Command* requester);
  /// A command of this block asks to go on at index.
  void CommandFinished(Command* command, int index);
  /// The executor loop.
  void Advance();
  void Finish();
  /// Counts one step; false when this frame's allowance is used up.
  bool CountStep();
  void YieldToNextFrame();
  static Routine ResumeNextFrame(Ref<Block> block, uint64_t runId);

  Flowchart* flowchart_;
  std::string name_;
  std::string description_;
  std::vector<Ref<Command>> commands_;
  Ref<EventHandler> handler_;

  bool running_ = false;
  bool inLoop_ = false;
  bool advancePending_ = false;
  bool yielded_ = false;
  int current_ = -1;
  int next_ = 0;
  uint64_t runId_ = 0;
  uint64_t warnedRun_ = 0;  // the run that already logged its yield
  int executionCount_ = 0;
  uint64_t steps_ = 0;
  uint64_t stepFrame_ = UINT64_MAX;
  int stepsThisFrame_ = 0;
  std::function<void()> onComplete_;
};

}  // namespace lk
