/*
 * Connects a handler to the block it starts and passes start requests to that block's flowchart.
 * Binding by name is tried on Awake and again by GetBlock while no block is bound, so a lookup
 * before Awake works too.
 */
#include "flow/event_handler.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "flow/block.h"
#include "flow/flowchart.h"

namespace lk {

void EventHandler::Reflect(TypeBuilder<EventHandler>& t) {
  t.Field("block", &EventHandler::block);
}

void EventHandler::Awake() {
  BindByName();
}

void EventHandler::BindByName() const {
  // A handler that already has a block keeps it, whatever name the field holds.
  if (block_ || block.empty() || !gameObject()) return;
  // A handler may sit on the flowchart's object, or below it next to the objects it watches.
  Flowchart* f = gameObject()->GetComponentInParent<Flowchart>();
  Block* b = f ? f->FindBlock(block) : nullptr;
  if (!b) {
    log::Error("event handler on '" + gameObject()->name() + "': no block named '" + block + "'",
               log::Channel::Flow);
    return;
  }
  b->SetHandler(const_cast<EventHandler*>(this));
}

Block* EventHandler::GetBlock() const {
  if (!block_) BindByName();
  return block_.Get();
}

Flowchart* EventHandler::GetFlowchart() const {
  Block* b = GetBlock();
  return b ? b->flowchart() : nullptr;
}

// The result matters to callers: DragCompleted passes it on to the draggable, which uses it to
// choose whether the object goes back.
bool EventHandler::ExecuteBlock() {
  Block* b = GetBlock();
  if (!b) {
    log::Warning("event handler " + std::string(Type() ? Type()->name : "?") + " on '" + name() +
                     "' has no block to start",
                 log::Channel::Flow);
    return false;
  }
  return b->flowchart()->ExecuteBlock(b);
}

const FlowTypeInfo* EventHandler::Info() const {
  return Type() ? FlowInfoRegistry::Global().Find(Type()->name) : nullptr;
}

}  // namespace lk
