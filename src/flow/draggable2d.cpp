/*
 * Moves an object with the pointer, reports its trigger contacts, and decides on release whether
 * it stays or goes back. BeginDrag stores the start position and grab offset that Drag and the
 * return rely on. EndDrag questions the registered handlers, raises completed or cancelled, and
 * may leave a return for Update to animate. Events are delivered synchronously, so handlers can
 * change or destroy this object before Raise comes back.
 */
#include "flow/draggable2d.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/physics/collider_2d.h"
#include "flow/drag_handlers.h"
#include "flow/event_dispatcher.h"
#include "flow/flow_events.h"

namespace lk {

void Draggable2D::BeginDrag(Vec2 pointerWorld) {
  if (!dragEnabled || !IsActiveAndEnabled()) return;
  dragging_ = true;
  // Stops a return still under way, which would otherwise pull the object against the pointer in
  // Update.
  returning_ = false;
  startPosition_ = transform()->position();
  grabOffset_ = startPosition_.XY() - pointerWorld;
  EventDispatcher::Global().Raise(DragStartedEvent{this});
}

void Draggable2D::Drag(Vec2 pointerWorld) {
  if (!dragging_ || !dragEnabled) return;
  // An object at (5, 3) grabbed at (4, 1) has offset (1, 2), so a pointer at (10, 1) puts it at
  // (11, 3).
  Vec2 p = pointerWorld + grabOffset_;
  transform()->SetPosition({p.x, p.y, transform()->position().z});
}

void Draggable2D::EndDrag(Vec2 pointerWorld) {
  (void)pointerWorld;  // the object already is where the last drag step put it; contacts were found there
  if (!dragging_) return;
  // Cleared before any handler runs, so finding it true further down can only mean a new drag has
  // begun.
  dragging_ = false;
  // Becomes empty if a handler destroys this object; it is tested after events before members are
  // used again.
  Ref<Draggable2D> self(this);
  bool completed = false, started = false;
  for (DragCompleted* h : Handlers()) {
    if (!self) return;
    if (h->IsOverTarget()) {
      completed = true;
      EventDispatcher::Global().Raise(DragCompletedEvent{this, &started});
    }
  }
  if (!self) return;
  if (!completed) EventDispatcher::Global().Raise(DragCancelledEvent{this});
  if (!self || dragging_) return;  // a handler may have started another drag
  // A drop that started nothing (the target's block was still running) goes back like one on nothing.
  if (completed && started ? returnOnCompleted : returnOnCancelled) {
    returnFrom_ = transform()->position();
    returnElapsed_ = 0;
    returning_ = returnDuration > 0;
    if (!returning_) transform()->SetPosition(startPosition_);
  }
}

void Draggable2D::Update() {
  if (!returning_) return;
  Scene* s = scene();
  returnElapsed_ += s ? s->clock().deltaTime() : 0.0f;
  // With a duration of 0.15, an elapsed time of 0.05 gives a third of the way, and 0.2 is capped
  // at 1 so the object cannot overshoot.
  float t = returnDuration > 0 ? std::min(1.0f, returnElapsed_ / returnDuration) : 1.0f;
  transform()->SetPosition(Lerp(returnFrom_, startPosition_, t));
  if (t >= 1) returning_ = false;
}

void Draggable2D::OnDisable() {
  dragging_ = false;
  // Finishes an interrupted return at once, so the object is not left halfway.
  if (returning_) {
    returning_ = false;
    transform()->SetPosition(startPosition_);
  }
}

void Draggable2D::RegisterHandler(DragCompleted* handler) {
  if (!handler) return;
  for (const auto& h : handlers_)
    if (h.Get() == handler) return;
  handlers_.push_back(Ref<DragCompleted>(handler));
}

void Draggable2D::UnregisterHandler(DragCompleted* handler) {
  std::erase_if(handlers_, [&](const Ref<DragCompleted>& h) { return !h || h.Get() == handler; });
}

std::vector<DragCompleted*> Draggable2D::Handlers() const {
  std::vector<DragCompleted*> out;
  for (const auto& h : handlers_)
    if (DragCompleted* d = h.Get()) out.push_back(d);
  return out;
}

void Draggable2D::OnTriggerEnter2D(const TriggerContact& other) {
  if (!dragEnabled) return;
  touching_.push_back(other.collider.Id());
  EventDispatcher::Global().Raise(DragEnteredEvent{this, other.collider.Get()});
}

// Unlike entry, this does not test dragEnabled, so a contact reported before dragging was switched
// off still gets its exit.
void Draggable2D::OnTriggerExit2D(const TriggerContact& other) {
  // Only exits of contacts whose entry was reported, so entered and exited always pair up.
  auto it = std::find(touching_.begin(), touching_.end(), other.collider.Id());
  if (it == touching_.end()) return;
  // Erased before the event is raised, since a handler could change the list and invalidate the
  // iterator.
  touching_.erase(it);
  EventDispatcher::Global().Raise(DragExitedEvent{this, other.collider.Get()});
}

void Draggable2D::Reflect(TypeBuilder<Draggable2D>& t) {
  t.Field("dragEnabled", &Draggable2D::dragEnabled)
      .Field("returnOnCancelled", &Draggable2D::returnOnCancelled)
      .Field("returnOnCompleted", &Draggable2D::returnOnCompleted)
      .Field("returnDuration", &Draggable2D::returnDuration);
}

}  // namespace lk
