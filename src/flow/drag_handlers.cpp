/*
 * Turns drag events into block starts. Handlers subscribe to the global dispatcher when enabled
 * and keep only the events that match their draggable and, for target handlers, their collider.
 * The completed handler talks to its draggable in two steps: the draggable first calls
 * IsOverTarget directly, then raises a completed event that returns through the subscription, and
 * the handler reports a started block through a flag the event points to.
 */
#include "flow/drag_handlers.h"

#include "engine/object/game_object.h"
#include "engine/physics/physics_2d.h"
#include "flow/draggable2d.h"
#include "flow/flow_events.h"

namespace lk {

// ---- DragEventHandler ----

void DragEventHandler::OnDisable() {
  // Destroying the subscriptions unsubscribes them; the listeners capture this handler, so they
  // must not outlive it.
  subscriptions_.clear();
}

bool DragEventHandler::IsMyDraggable(const Draggable2D* d) const {
  return d && d == draggableObject.Get();
}

std::string DragEventHandler::GetSummary() const {
  if (!draggableObject) return "Error: No draggable object specified";
  return draggableObject->gameObject()->name();
}

void DragEventHandler::Reflect(TypeBuilder<DragEventHandler>& t) {
  t.Base<EventHandler>().Field("draggableObject", &DragEventHandler::draggableObject);
}

// ---- DragTargetHandler ----

bool DragTargetHandler::IsMine(const Draggable2D* d, const Collider2D* c) const {
  // The check for a set target comes first, since an unset target would otherwise equal a null
  // collider in the event.
  return targetObject && IsMyDraggable(d) && c == targetObject.Get();
}

template <class E>
void DragTargetHandler::ExecuteOn() {
  subscriptions_.push_back(EventDispatcher::Global().Subscribe<E>([this](const E& e) {
    if (IsMine(e.draggable, e.collider)) ExecuteBlock();
  }));
}

std::string DragTargetHandler::GetSummary() const {
  if (!draggableObject) return DragEventHandler::GetSummary();
  if (!targetObject) return "Error: No target collider specified";
  return DragEventHandler::GetSummary() + " -> " + targetObject->gameObject()->name();
}

void DragTargetHandler::Reflect(TypeBuilder<DragTargetHandler>& t) {
  t.Base<DragEventHandler>().Field("targetObject", &DragTargetHandler::targetObject);
}

// ---- DragStarted, DragEntered, DragExited ----

void DragStarted::OnEnable() {
  subscriptions_.push_back(
      EventDispatcher::Global().Subscribe<DragStartedEvent>([this](const DragStartedEvent& e) {
        if (IsMyDraggable(e.draggable)) ExecuteBlock();
      }));
}

void DragStarted::Reflect(TypeBuilder<DragStarted>& t) {
  t.Base<DragEventHandler>();
}

void DragEntered::OnEnable() {
  ExecuteOn<DragEnteredEvent>();
}

void DragEntered::Reflect(TypeBuilder<DragEntered>& t) {
  t.Base<DragTargetHandler>();
}

void DragExited::OnEnable() {
  ExecuteOn<DragExitedEvent>();
}

void DragExited::Reflect(TypeBuilder<DragExited>& t) {
  t.Base<DragTargetHandler>();
}

// ---- DragCompleted ----

void DragCompleted::OnEnable() {
  dispatcher_ = &EventDispatcher::Global();
  subscriptions_.push_back(dispatcher_->Subscribe<DragCompletedEvent>([this](const DragCompletedEvent& e) {
    // OnDragCompleted is the left operand so that it runs even when the event carries no flag. The
    // flag is shared by all listeners and only ever set to true here, so a handler that starts
    // nothing cannot erase another's success.
    if (OnDragCompleted(e.draggable) && e.started) *e.started = true;
  }));
  subscriptions_.push_back(dispatcher_->Subscribe<DragEnteredEvent>(
      [this](const DragEnteredEvent& e) { OnDragEntered(e.draggable, e.collider); }));
  subscriptions_.push_back(dispatcher_->Subscribe<DragExitedEvent>(
      [this](const DragExitedEvent& e) { OnDragExited(e.draggable, e.collider); }));
  if (Draggable2D* d = draggableObject.Get()) {
    d->RegisterHandler(this);
    // Remembers the draggable actually registered with, so OnDisable unregisters from that one
    // even if draggableObject has changed since.
    registeredWith_ = d;
  }
}

void DragCompleted::OnDisable() {
  DragTargetHandler::OnDisable();
  if (Draggable2D* d = registeredWith_.Get()) d->UnregisterHandler(this);
  registeredWith_.Reset();
  dispatcher_ = nullptr;
}

void DragCompleted::Reflect(TypeBuilder<DragCompleted>& t) {
  t.Base<DragTargetHandler>();
}

bool DragCompleted::IsOverTarget() const {
  const Collider2D* target = targetObject.Get();
  const Draggable2D* d = draggableObject.Get();
  // The flag from the entered and exited events is required but not enough: the overlap test below
  // must also pass.
  if (!overTarget || !target || !d) return false;
  // Contacts are found at fixed steps; an item flicked off the target just before the release has left
  // it, as the player sees it, even when no step has run since.
  for (const Collider2D* c : d->gameObject()->GetComponents<Collider2D>())
    if (c->IsActiveAndEnabled() && Physics2D::Overlaps(*c, *target)) return true;
  return false;
}

bool DragCompleted::OnDragCompleted(Draggable2D* d) {
  // Asks again because the completed event reaches every handler of this draggable, including
  // those whose target it is not over.
  if (!IsMyDraggable(d) || !IsOverTarget()) return false;
  // Cleared before the block starts, so another completed event or query during the same release
  // finds it false and cannot start the block twice.
  overTarget = false;
  return ExecuteBlock();
}

void DragCompleted::OnDragEntered(Draggable2D* d, Collider2D* c) {
  if (IsMine(d, c)) overTarget = true;
}

void DragCompleted::OnDragExited(Draggable2D* d, Collider2D* c) {
  if (IsMine(d, c)) overTarget = false;
}

}  // namespace lk
