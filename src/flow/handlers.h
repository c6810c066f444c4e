#pragma once
// Event handlers that start their block when the game starts, an object is tapped or a message arrives.
#include <string>

#include "flow/event_dispatcher.h"
#include "flow/event_handler.h"

namespace lk {

class Clickable2D;

/// Starts its block before the first frame its object is active in (once per life of the component).
class GameStarted : public EventHandler {
 public:
  void Start() override;
  static void Reflect(TypeBuilder<GameStarted>& t);
};

/// Starts its block when a Send Message command (or Flowchart::ReceiveMessage) delivers its message.
class MessageReceived : public EventHandler {
 public:
  std::string message;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<MessageReceived>& t);
};

/// Starts its block when its Clickable2D is tapped.
class ObjectClicked : public EventHandler {
 public:
  Ref<Clickable2D> clickableObject;

  void OnEnable() override;
  void OnDisable() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<ObjectClicked>& t);

 protected:
  /// Called for every tap on any Clickable2D; starts the block when it is this handler's.
  virtual void OnObjectClicked(Clickable2D* clickable);

 private:
  EventDispatcher::Subscription subscription_;
};

}  // namespace lk
