/*
 * Each handler turns one kind of event into an ExecuteBlock call; the tap handler gets its events
 * through a global subscription that lasts from OnEnable to OnDisable.
 */
#include "flow/handlers.h"

#include "engine/object/game_object.h"
#include "flow/clickable2d.h"
#include "flow/flow_events.h"

namespace lk {

void GameStarted::Start() {
  ExecuteBlock();
}

void GameStarted::Reflect(TypeBuilder<GameStarted>& t) {
  t.Base<EventHandler>();
}

std::string MessageReceived::GetSummary() const {
  return message.empty() ? "Error: No message specified" : message;
}

void MessageReceived::Reflect(TypeBuilder<MessageReceived>& t) {
  t.Base<EventHandler>().Field("message", &MessageReceived::message);
}

void ObjectClicked::OnEnable() {
  // The lambda captures this, so the subscription must be dropped before the component goes away.
  subscription_ = EventDispatcher::Global().Subscribe<ObjectClickedEvent>(
      [this](const ObjectClickedEvent& e) { OnObjectClicked(e.clickable); });
}

void ObjectClicked::OnDisable() {
  subscription_.Reset();
}

void ObjectClicked::OnObjectClicked(Clickable2D* clickable) {
  // An unset clickableObject gives null, and without the first test a null event would match it.
  if (clickable && clickable == clickableObject.Get()) ExecuteBlock();
}

std::string ObjectClicked::GetSummary() const {
  return clickableObject ? clickableObject->gameObject()->name() : "Error: No clickable object specified";
}

void ObjectClicked::Reflect(TypeBuilder<ObjectClicked>& t) {
  t.Base<EventHandler>().Field("clickableObject", &ObjectClicked::clickableObject);
}

}  // namespace lk
