/*
 * Runs a block's commands one at a time from the loop in Advance. Start, CommandFinished and the
 * next-frame routine set up state and then call Advance; if the loop is already on the stack, that
 * call returns and the outer loop picks up next_. Each run has its own id, stamped on the commands
 * it enters, so a late continue from an earlier run can be told apart. Finish and Stop both clear
 * the run's state before they call the completion callback.
 */
#include "flow/block.h"

#include <algorithm>

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/time/routine.h"
#include "flow/command.h"
#include "flow/event_handler.h"
#include "flow/flowchart.h"

namespace lk {
namespace {
// Shared by all blocks and incremented before use, so ids start at 1 and 0 can mean that no run is
// waiting on a command.
uint64_t gNextRunId = 0;
}

Block::Block(Flowchart* owner, std::string name) : flowchart_(owner), name_(std::move(name)) {}

Block::~Block() = default;

std::string Block::Describe() const {
  std::string owner = flowchart_ && flowchart_->gameObject() ? flowchart_->gameObject()->name() : "?";
  return "block '" + name_ + "' of flowchart '" + owner + "'";
}

Command* Block::CommandAt(int index) const {
  if (index < 0 || index >= static_cast<int>(commands_.size())) return nullptr;
  return commands_[static_cast<size_t>(index)].Get();
}

EventHandler* Block::handler() const {
  return handler_.Get();
}

Command* Block::ActiveCommand() const {
  return running_ ? CommandAt(current_) : nullptr;
}

void Block::AddCommand(Command* command) {
  if (!command) return;
  commands_.push_back(Ref<Command>(command));
  RefreshIndices();
}

void Block::SetHandler(EventHandler* handler) {
  // The replaced handler loses its link back, so it no longer names a block that has another
  // handler.
  if (EventHandler* old = handler_.Get(); old && old != handler) old->block_.Reset();
  handler_ = handler;
  if (handler) handler->block_ = this;
}

void Block::RefreshIndices() {
  int indent = 0;
  for (size_t i = 0; i < commands_.size(); ++i) {
    Command* c = commands_[i].Get();
    if (!c) continue;
    c->block_ = this;
    c->index_ = static_cast<int>(i);
    // A closer steps out before its own depth is stored and an opener steps in after. Opener,
    // body, closer that also opens, body, closer gives 0, 1, 0, 1, 0; a surplus closer stays at 0.
    if (c->ClosesBlock()) indent = std::max(0, indent - 1);
    c->indent_ = indent;
    if (c->OpensBlock()) ++indent;
  }
}

void Block::Start(int startIndex, std::function<void()> onComplete) {
  running_ = true;
  runId_ = ++gNextRunId;
  ++executionCount_;
  onComplete_ = std::move(onComplete);
  current_ = -1;
  // A startIndex at or past the end makes the run finish at once, still calling onComplete.
  next_ = startIndex;
  advancePending_ = true;
  yielded_ = false;
  Advance();
}

void Block::Stop(Command* requester) {
  if (!running_) return;
  Command* waiting = CommandAt(current_);
  // Moved out first, because OnStopExecuting or the callback itself may start this block again and
  // store a new callback.
  auto done = std::move(onComplete_);
  onComplete_ = nullptr;
  running_ = false;
  advancePending_ = false;
  yielded_ = false;
  current_ = -1;
  // A command that has already continued has token 0 and is not told of the stop.
  if (waiting && waiting->runToken_ == runId_) {
    waiting->runToken_ = 0;
    if (waiting != requester) waiting->OnStopExecuting();
  }
  if (done) done();
}

void Block::CommandFinished(Command* command, int index) {
  // Rejects a second continue, one from an earlier run and one from a command the block has left.
  if (!running_ || command->runToken_ == 0 || command->runToken_ != runId_ ||
      CommandAt(current_) != command) {
    log::Warning(command->Describe() + ": continue ignored, its block is not waiting on it",
                 log::Channel::Flow);
    return;
  }
  command->runToken_ = 0;
  // An index equal to the size is valid and ends the block: with 3 commands, 3 finishes normally
  // and 4 is an error.
  if (index < 0 || index > static_cast<int>(commands_.size())) {
    log::Error(command->Describe() + ": continue at index " + std::to_string(index) +
                   " is outside the block (" + std::to_string(commands_.size()) +
                   " commands); the block stops",
               log::Channel::Flow);
    Stop(command);
    return;
  }
  next_ = index;
  advancePending_ = true;
  Advance();
}

bool Block::CountStep() {
  Scene* s = flowchart_ ? flowchart_->scene() : nullptr;
  uint64_t frame = s ? s->clock().frameCount() : 0;
  // Without a scene the frame reads 0 throughout, so the allowance is then never renewed.
  if (frame != stepFrame_) {
    stepFrame_ = frame;
    stepsThisFrame_ = 0;
  }
  if (stepsThisFrame_ >= kMaxStepsPerFrame) return false;
  ++stepsThisFrame_;
  ++steps_;
  return true;
}

Routine Block::ResumeNextFrame(Ref<Block> block, uint64_t runId) {
  co_await NextFrame();
  Block* b = block.Get();
  // During the wait the block may have been destroyed, stopped or restarted; only the run that
  // yielded may be resumed.
  if (b && b->running_ && b->runId_ == runId && b->yielded_) {
    b->yielded_ = false;
    b->Advance();
  }
}

void Block::YieldToNextFrame() {
  if (warnedRun_ != runId_) {
    warnedRun_ = runId_;
    log::Warning(Describe() + ": " + std::to_string(kMaxStepsPerFrame) +
                     " commands in one frame without waiting (a loop?); going on next frame",
                 log::Channel::Flow);
  }
  // next_ and advancePending_ stay as they are, so the resumed loop enters the very command that
  // was held back.
  yielded_ = true;
  if (!flowchart_ || !flowchart_->scene()) {
    Stop(nullptr);
    return;
  }
  flowchart_->StartRoutine(ResumeNextFrame(Ref<Block>(this), runId_));
}

void Block::Advance() {
  // Keeps a Continue made inside OnEnter from recursing.
  if (inLoop_ || yielded_) return;
  inLoop_ = true;
  Ref<Block> self(this);
  // A completion callback may start this block again; the loop then simply runs the new run.
  while (running_ && advancePending_) {
    if (next_ >= static_cast<int>(commands_.size())) {
      advancePending_ = false;
      Finish();
      continue;
    }
    if (!CountStep()) {
      YieldToNextFrame();
      break;
    }
    advancePending_ = false;
    current_ = next_;
    Command* c = commands_[static_cast<size_t>(current_)].Get();
    if (!c || !c->enabled()) {
      // Destroyed or disabled commands are passed over.
      next_ = current_ + 1;
      advancePending_ = true;
      continue;
    }
    // Stamped before OnEnter, since the command may continue from within it and CommandFinished
    // checks the token.
    c->runToken_ = runId_;
    c->OnEnter();
    // OnEnter may have destroyed this block, so no member, not even inLoop_, may be touched after
    // that.
    if (!self) return;  // the flowchart went away under us
  }
  inLoop_ = false;
}

void Block::Finish() {
  auto done = std::move(onComplete_);
  onComplete_ = nullptr;
  running_ = false;
  current_ = -1;
  if (done) done();
}

}  // namespace lk
