/*
 * These commands decide where control goes next, in their own block or in another. The target
 * block is looked up by name on the given flowchart, or on the command's own when none is given,
 * and a failed lookup is logged and passed over so the block does not hang. Wait and the waiting
 * form of Call leave OnEnter without continuing and remember the execution token, which lets the
 * later callback see whether its run is still the current one. A command that stops its own block
 * returns without Continue, because that run is over.
 */
#include "flow/block_commands.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "flow/flowchart.h"

namespace lk {

// ---- Wait ----

Routine Wait::WaitThenContinue(double seconds, uint64_t token) {
  co_await WaitForSeconds(seconds);
  // The block may have been stopped, or this command entered again, during the wait; a changed
  // token means this routine has nothing left to continue.
  if (ExecutionToken() == token) Continue();
}

void Wait::OnEnter() {
  float seconds = duration.Get(this);
  // The routine needs an active object in a scene to run on. Continuing at once keeps the block
  // from waiting on a routine that could not resume it.
  if (!scene() || !gameObject()->activeInHierarchy()) {
    log::Error(Describe() + ": cannot wait outside an active scene object; going on", log::Channel::Flow);
    Continue();
    return;
  }
  StartRoutine(WaitThenContinue(seconds, ExecutionToken()));
}

void Wait::OnStopExecuting() {
  // Cancels the pending wait when the block is stopped from outside. The token check would ignore
  // it anyway, but this way no routine lingers.
  StopAllRoutines();
}

std::string Wait::GetSummary() const {
  return duration.ToString() + " seconds";
}

void Wait::Reflect(TypeBuilder<Wait>& t) {
  t.Field("duration", &Wait::duration);
}

// ---- Call ----

void Call::OnEnter() {
  // An unset target means this command's own flowchart; f is null only if the command also has no
  // block.
  Flowchart* f = targetFlowchart ? targetFlowchart.Get() : GetFlowchart();
  Block* target = f ? f->FindBlock(targetBlock) : nullptr;
  if (!target) {
    log::Error(Describe() + ": no block named '" + targetBlock + "' to call; going on", log::Channel::Flow);
    Continue();
    return;
  }
  switch (mode) {
    case CallMode::Stop:
      // The own block must be idle before the target starts, because the target may be this very
      // block and a running block cannot be started.
      StopParentBlock();
      f->ExecuteBlock(target, startIndex);
      return;
    case CallMode::WaitUntilFinished: {
      // Held as a reference, not as a raw pointer, because this command may be destroyed before
      // the target ends.
      Ref<Command> self(this);
      const uint64_t token = ExecutionToken();
      // Block::Stop runs the completion callback too, so this command goes on whether the target
      // finishes or is stopped. If the own block was stopped or restarted meanwhile, the token
      // differs and nothing happens.
      auto resume = [self, token] {
        Command* c = self.Get();
        if (c && c->ExecutionToken() == token) c->Continue();
      };
      // A block that cannot start (already running, inactive flowchart) must not leave this one waiting.
      if (!f->ExecuteBlock(target, startIndex, resume)) Continue();
      return;
    }
    case CallMode::Continue:
      f->ExecuteBlock(target, startIndex);
      Continue();
      return;
  }
}

std::string Call::GetSummary() const {
  if (targetBlock.empty()) return "Error: No target block selected";
  std::string s = targetBlock;
  if (targetFlowchart) s = targetFlowchart->gameObject()->name() + "/" + s;
  if (mode == CallMode::WaitUntilFinished) s += " (wait)";
  if (mode == CallMode::Stop) s += " (stop)";
  return s;
}

void Call::Reflect(TypeBuilder<Call>& t) {
  t.Field("targetFlowchart", &Call::targetFlowchart)
      .Field("targetBlock", &Call::targetBlock)
      .Field("startIndex", &Call::startIndex)
      .Field("mode", &Call::mode);
}

// ---- Stop Block ----

void StopBlockCommand::OnEnter() {
  Flowchart* f = targetFlowchart ? targetFlowchart.Get() : GetFlowchart();
  Block* target = f ? f->FindBlock(targetBlock) : nullptr;
  if (!target) {
    log::Error(Describe() + ": no block named '" + targetBlock + "' to stop; going on", log::Channel::Flow);
    Continue();
    return;
  }
  // Stopping the own block ends this run, so a Continue afterwards would only be logged as
  // ignored.
  if (target == GetBlock()) {
    StopParentBlock();
    return;
  }
  f->StopBlock(target);
  Continue();
}

std::string StopBlockCommand::GetSummary() const {
  if (targetBlock.empty()) return "Error: No block selected";
  return targetFlowchart ? targetFlowchart->gameObject()->name() + "/" + targetBlock : targetBlock;
}

void StopBlockCommand::Reflect(TypeBuilder<StopBlockCommand>& t) {
  t.Field("targetFlowchart", &StopBlockCommand::targetFlowchart)
      .Field("targetBlock", &StopBlockCommand::targetBlock);
}

// ---- Stop Flowchart ----

void StopFlowchart::OnEnter() {
  Flowchart* own = GetFlowchart();
  bool stopOwn = stopParentFlowchart;
  for (const auto& ref : targetFlowcharts) {
    Flowchart* f = ref.Get();
    if (!f) continue;
    // The own flowchart is only noted here and stopped after the loop, so the remaining targets
    // are still handled while this command's run is alive.
    if (f == own)
      stopOwn = true;
    else
      f->StopAllBlocks();
  }
  if (!stopOwn) {
    Continue();
    return;
  }
  // Ends this block with this command as the requester, so it gets no OnStopExecuting.
  // StopAllBlocks then deals with the flowchart's other blocks.
  StopParentBlock();
  if (own) own->StopAllBlocks();
}

std::string StopFlowchart::GetSummary() const {
  if (!stopParentFlowchart && targetFlowcharts.empty()) return "Error: No flowchart selected";
  std::string s;
  if (stopParentFlowchart) s = "this flowchart";
  for (const auto& f : targetFlowcharts) {
    if (!s.empty()) s += ", ";
    s += f ? f->gameObject()->name() : "none";
  }
  return s;
}

void StopFlowchart::Reflect(TypeBuilder<StopFlowchart>& t) {
  t.Field("stopParentFlowchart", &StopFlowchart::stopParentFlowchart)
      .Field("targetFlowcharts", &StopFlowchart::targetFlowcharts);
}

// ---- Label, Jump, Comment ----

std::string Label::GetSummary() const {
  return key.empty() ? "Error: No label key" : key;
}

void Label::Reflect(TypeBuilder<Label>& t) {
  t.Field("key", &Label::key);
}

void Jump::OnEnter() {
  const std::string key = targetLabel.Get(this);
  if (const Block* b = GetBlock()) {
    // Searches from the top, so the first of two labels with the same key wins and a jump may go
    // backwards. CommandAt gives null for a destroyed command, which the cast passes through as no
    // match.
    const int n = static_cast<int>(b->commands().size());
    for (int i = 0; i < n; ++i) {
      auto* label = dynamic_cast<Label*>(b->CommandAt(i));
      if (label && label->key == key) {
        // Goes to the label itself, not past it: a label at index 2 is entered and then continues
        // on its own.
        Continue(i);
        return;
      }
    }
  }
  log::Error(Describe() + ": no label '" + key + "' in this block; going on", log::Channel::Flow);
  Continue();
}

std::string Jump::GetSummary() const {
  if (!targetLabel.IsBound() && targetLabel.value.empty()) return "Error: No label selected";
  // A literal label is shown as its raw text, a bound one as {Key}.
  return targetLabel.IsBound() ? targetLabel.ToString() : targetLabel.value;
}

void Jump::Reflect(TypeBuilder<Jump>& t) {
  t.Field("targetLabel", &Jump::targetLabel);
}

std::string Comment::GetSummary() const {
  return commenterName.empty() ? text : commenterName + ": " + text;
}

void Comment::Reflect(TypeBuilder<Comment>& t) {
  t.Field("commenterName", &Comment::commenterName).Field("text", &Comment::text);
}

}  // namespace lk
