#include "flow/drag_handlers.h"

#include "engine/object/game_object.h"
#include "flow/draggable2d.h"
#include "flow/flow_events.h"

namespace lk {
namespace {

std::string DragSummary(const Ref<Draggable2D>& d, const Ref<Collider2D>* target) {
  if (!d) return "Error: No draggable object specified";
  std::string s = d->gameObject()->name();
  if (target) {
    if (!*target) return "Error: No target collider specified";
    s += " -> " + (*target)->gameObject()->name();
  }
  return s;
}

}  // namespace

// ---- DragStarted ----

void DragStarted::OnEnable() {
  subscription_ = EventDispatcher::Global().Subscribe<DragStartedEvent>([this](const DragStartedEvent& e) {
    if (e.draggable && e.draggable == draggableObject.Get()) ExecuteBlock();
  });
}
void DragStarted::OnDisable() {
  subscription_.Reset();
}
std::string DragStarted::GetSummary() const {
  return DragSummary(draggableObject, nullptr);
}
void DragStarted::Reflect(TypeBuilder<DragStarted>& t) {
  t.Base<EventHandler>().Field("draggableObject", &DragStarted::draggableObject);
}

// ---- DragEntered ----

void DragEntered::OnEnable() {
  subscription_ = EventDispatcher::Global().Subscribe<DragEnteredEvent>([this](const DragEnteredEvent& e) {
    if (e.draggable && e.draggable == draggableObject.Get() && e.collider && e.collider == targetObject.Get())
      ExecuteBlock();
  });
}
void DragEntered::OnDisable() {
  subscription_.Reset();
}
std::string DragEntered::GetSummary() const {
  return DragSummary(draggableObject, &targetObject);
}
void DragEntered::Reflect(TypeBuilder<DragEntered>& t) {
  t.Base<EventHandler>()
      .Field("draggableObject", &DragEntered::draggableObject)
      .Field("targetObject", &DragEntered::targetObject);
}

// ---- DragExited ----

void DragExited::OnEnable() {
  subscription_ = EventDispatcher::Global().Subscribe<DragExitedEvent>([this](const DragExitedEvent& e) {
    if (e.draggable && e.draggable == draggableObject.Get() && e.collider && e.collider == targetObject.Get())
      ExecuteBlock();
  });
}
void DragExited::OnDisable() {
  subscription_.Reset();
}
std::string DragExited::GetSummary() const {
  return DragSummary(draggableObject, &targetObject);
}
void DragExited::Reflect(TypeBuilder<DragExited>& t) {
  t.Base<EventHandler>()
      .Field("draggableObject", &DragExited::draggableObject)
      .Field("targetObject", &DragExited::targetObject);
}

// ---- DragCompleted ----

void DragCompleted::OnEnable() {
  dispatcher_ = &EventDispatcher::Global();
  completed_ = dispatcher_->Subscribe<DragCompletedEvent>(
      [this](const DragCompletedEvent& e) { OnDragCompleted(e.draggable); });
  entered_ = dispatcher_->Subscribe<DragEnteredEvent>(
      [this](const DragEnteredEvent& e) { OnDragEntered(e.draggable, e.collider); });
  exited_ = dispatcher_->Subscribe<DragExitedEvent>(
      [this](const DragExitedEvent& e) { OnDragExited(e.draggable, e.collider); });
  if (Draggable2D* d = draggableObject.Get()) {
    d->RegisterHandler(this);
    registeredWith_ = d;
  }
}

void DragCompleted::OnDisable() {
  completed_.Reset();
  entered_.Reset();
  exited_.Reset();
  if (Draggable2D* d = registeredWith_.Get()) d->UnregisterHandler(this);
  registeredWith_.Reset();
  dispatcher_ = nullptr;
}

bool DragCompleted::IsMine(Draggable2D* d, Collider2D* c) const {
  return targetObject && d && d == draggableObject.Get() && c == targetObject.Get();
}

void DragCompleted::OnDragCompleted(Draggable2D* d) {
  if (!d || d != draggableObject.Get() || !overTarget) return;
  overTarget = false;
  ExecuteBlock();
}

void DragCompleted::OnDragEntered(Draggable2D* d, Collider2D* c) {
  if (IsMine(d, c)) overTarget = true;
}

void DragCompleted::OnDragExited(Draggable2D* d, Collider2D* c) {
  if (IsMine(d, c)) overTarget = false;
}

std::string DragCompleted::GetSummary() const {
  return DragSummary(draggableObject, &targetObject);
}

void DragCompleted::Reflect(TypeBuilder<DragCompleted>& t) {
  t.Base<EventHandler>()
      .Field("draggableObject", &DragCompleted::draggableObject)
      .Field("targetObject", &DragCompleted::targetObject);
}

}  // namespace lk
