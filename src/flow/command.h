#pragma once
// One step of a block. Commands are components on the flowchart's object, held in order by their block.
//
// The block enters a command with OnEnter(). The command ends in exactly one of three ways:
//   Continue()        - the next command runs (at once, in the same frame),
//   Continue(index)   - command `index` of the same block runs (0-based; the block's size ends it),
//   StopParentBlock() - the block stops.
// A command that calls none of them leaves its block waiting at it; it may call one later, from a
// routine, a callback or a message. Calls made when the command is not the one its block waits on are
// ignored (logged), so a late callback cannot move a block that was stopped or moved on.
#include <cstdint>
#include <string>

#include "engine/object/component.h"
#include "engine/object/math.h"
#include "flow/bindable.h"
#include "flow/flow_info.h"

namespace lk {

class Block;
class Flowchart;

class Command : public Component {
 public:
  /// Runs the command's work; must end by Continue, Continue(index), StopParentBlock or by waiting.
  virtual void OnEnter() { Continue(); }
  /// Called when the command's block is stopped while the block waits on this command.
  virtual void OnStopExecuting() {}
  /// One line for the editor and linter; starts with "Error:" naming what is missing when a required
  /// reference is missing.
  virtual std::string GetSummary() const { return ""; }
  /// The button colour of this command (its type's registered colour unless overridden).
  virtual Color GetButtonColor() const;
  /// True for commands that open a nested section (If).
  virtual bool OpensBlock() const { return false; }
  /// True for commands that close a nested section (End).
  virtual bool ClosesBlock() const { return false; }

  /// Goes on with the next command.
  void Continue() { Continue(index_ + 1); }
  /// Goes on with command `index` of the same block (counted from 0).
  void Continue(int index);
  /// Stops the block this command belongs to.
  void StopParentBlock();

  /// The flowchart whose block holds this command, or nullptr when unattached.
  Flowchart* GetFlowchart() const;
  /// The block holding this command, or nullptr.
  Block* GetBlock() const;
  /// The position of this command in its block (0-based), or -1.
  int CommandIndex() const { return index_; }
  /// Nesting depth inside If/End sections (for listing).
  int IndentLevel() const { return indent_; }
  /// True while this command's block waits on it.
  bool IsExecuting() const;
  /// Identifies the current wait on this command (0 when not waiting); a callback that captured it can
  /// tell whether the wait it belongs to is still the current one.
  uint64_t ExecutionToken() const { return IsExecuting() ? runToken_ : 0; }
  /// The editor texts of this command's type, or nullptr when the type registered none.
  const FlowTypeInfo* Info() const;
  /// A label for logs: "Flowchart 'Level1', block 'Open', command 2 (SetVariable)".
  std::string Describe() const;

 private:
  friend class Block;
  friend class Flowchart;
  Ref<Block> block_;
  int index_ = -1;
  int indent_ = 0;
  uint64_t runToken_ = 0;  // the run of its block that entered it and waits on it; 0 when not waiting
};

}  // namespace lk
