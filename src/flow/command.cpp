/*
 * The command's side of its contract with the block that runs it. Continue and StopParentBlock
 * pass this command along, and the block uses its run token to decide whether the request still
 * counts. A command not yet added to a block has no parent, and these calls then do nothing.
 */
#include "flow/command.h"

#include "engine/object/game_object.h"
#include "flow/block.h"
#include "flow/flowchart.h"

namespace lk {

Color Command::GetButtonColor() const {
  const FlowTypeInfo* info = Info();
  return info ? info->buttonColor : kDefaultCommandColor;
}

void Command::Continue(int index) {
  if (Block* b = block_.Get()) b->CommandFinished(this, index);
}

void Command::StopParentBlock() {
  Block* b = block_.Get();
  if (!b || !b->IsRunning()) return;
  // Only the command the block is at may stop it this way; a stale callback must not.
  if (b->ActiveCommand() != this || runToken_ == 0) return;
  // Passing itself as the requester spares this command its own OnStopExecuting.
  b->Stop(this);
}

Flowchart* Command::GetFlowchart() const {
  Block* b = block_.Get();
  return b ? b->flowchart() : nullptr;
}

Block* Command::GetBlock() const {
  return block_.Get();
}

bool Command::IsExecuting() const {
  Block* b = block_.Get();
  // The token matters because, after a continue, the block still points at this command until the
  // next one is entered.
  return b && runToken_ != 0 && b->IsRunning() && b->ActiveCommand() == this;
}

const FlowTypeInfo* Command::Info() const {
  return Type() ? FlowInfoRegistry::Global().Find(Type()->name) : nullptr;
}

std::string Command::Describe() const {
  std::string type = Type() ? Type()->name : "Command";
  Block* b = block_.Get();
  if (!b) return "command " + type + " on '" + (gameObject() ? gameObject()->name() : "?") + "'";
  return b->Describe() + ", command " + std::to_string(index_) + " (" + type + ")";
}

}  // namespace lk
