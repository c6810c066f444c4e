#pragma once
// Commands that steer blocks: Wait, Call, Stop Block, Stop Flowchart, Jump, Label and Comment.
#include <string>
#include <vector>

#include "engine/time/routine.h"
#include "flow/bindable.h"
#include "flow/command.h"

namespace lk {

class Flowchart;

/// Waits seconds of game time (at least one frame), then continues.
class Wait : public Command {
 public:
  FloatData duration{1.0f};

  void OnEnter() override;
  void OnStopExecuting() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<Wait>& t);

 private:
  Routine WaitThenContinue(double seconds, uint64_t token);
};

/// How Call goes on after starting the other block.
enum class CallMode { Continue, WaitUntilFinished, Stop };
template <>
struct EnumNames<CallMode> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order.
  static std::vector<std::string> Names() { return {"continue", "wait", "stop"}; }
};

/// Starts a block of this or another flowchart; then continues at once, waits until that block ends, or
/// stops this block (calling this very block with "stop" restarts it).
class Call : public Command {
 public:
  /// The flowchart of the block; none: this command's flowchart.
  Ref<Flowchart> targetFlowchart;
  std::string targetBlock;
  int startIndex = 0;
  CallMode mode = CallMode::Continue;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<Call>& t);
};

/// Stops a block of this or another flowchart (this command's own block included), then continues.
class StopBlockCommand : public Command {
 public:
  Ref<Flowchart> targetFlowchart;
  std::string targetBlock;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<StopBlockCommand>& t);
};

/// Stops every block of the listed flowcharts and, when asked, of this one (which ends this block).
class StopFlowchart : public Command {
 public:
  bool stopParentFlowchart = false;
  std::vector<Ref<Flowchart>> targetFlowcharts;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<StopFlowchart>& t);
};

/// A place Jump can go to; continues at once.
class Label : public Command {
 public:
  std::string key;

  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<Label>& t);
};

/// Continues at the first Label of this block with the given key.
class Jump : public Command {
 public:
  StringData targetLabel;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<Jump>& t);
};

/// A note for the level author; continues at once.
class Comment : public Command {
 public:
  std::string commenterName;
  std::string text;

  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<Comment>& t);
};

}  // namespace lk
