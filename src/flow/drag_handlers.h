#pragma once
// Event handlers of the Draggable2D protocol: drag started, entered a collider, exited it, completed.
//
// Every handler of a kind receives every event of that kind; its draggable and target fields select the
// events it reacts to. A drag-completed handler tracks whether the drag is over its target (entered and
// not exited) and registers with its draggable, which asks it at the end of the drag.
#include <vector>

#include "engine/physics/collider_2d.h"
#include "flow/event_dispatcher.h"
#include "flow/event_handler.h"

namespace lk {

class Draggable2D;

/// What every drag handler has: the draggable whose drags it reacts to, and its event subscriptions.
class DragEventHandler : public EventHandler {
 public:
  Ref<Draggable2D> draggableObject;

  /// Subscribes to the drag events this handler reacts to.
  void OnEnable() override = 0;
  /// Drops every subscription.
  void OnDisable() override;
  /// The draggable's name, or the error naming what is missing.
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<DragEventHandler>& t);

 protected:
  /// True when d is this handler's draggable.
  bool IsMyDraggable(const Draggable2D* d) const;
  /// Subscriptions held while enabled.
  std::vector<EventDispatcher::Subscription> subscriptions_;
};

/// A drag handler that also names the collider the dragged object enters, exits or is released over.
class DragTargetHandler : public DragEventHandler {
 public:
  Ref<Collider2D> targetObject;

  /// "draggable -> target", or the error naming what is missing.
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<DragTargetHandler>& t);

 protected:
  /// True when the event concerns this handler's draggable and target.
  bool IsMine(const Draggable2D* d, const Collider2D* c) const;
  /// Subscribes to events of type E, starting the block when one concerns this draggable and target.
  template <class E>
  void ExecuteOn();
};

/// Starts its block when its draggable starts a drag.
class DragStarted : public DragEventHandler {
 public:
  void OnEnable() override;
  static void Reflect(TypeBuilder<DragStarted>& t);
};

/// Starts its block when its draggable's object starts touching the target collider.
class DragEntered : public DragTargetHandler {
 public:
  void OnEnable() override;
  static void Reflect(TypeBuilder<DragEntered>& t);
};

/// Starts its block when its draggable's object stops touching the target collider.
class DragExited : public DragTargetHandler {
 public:
  void OnEnable() override;
  static void Reflect(TypeBuilder<DragExited>& t);
};

/// Starts its block when its draggable is released while over the target collider.
class DragCompleted : public DragTargetHandler {
 public:
  /// True between entering the target and exiting it (or the block starting).
  bool overTarget = false;

  /// Asked by the draggable when its drag ends: in contact with the target and still overlapping it now
  /// (false once the target is gone).
  virtual bool IsOverTarget() const;

  /// Subscribes to drag completed, entered and exited (in that order) and registers with the draggable.
  void OnEnable() override;
  /// Unsubscribes, unregisters from the draggable and forgets the dispatcher.
  void OnDisable() override;
  static void Reflect(TypeBuilder<DragCompleted>& t);

 protected:
  /// A drag completed: starts the block when d is this handler's draggable and it is over the target;
  /// true when the block started (false when it was still running, for one).
  virtual bool OnDragCompleted(Draggable2D* d);
  /// A drag entered a collider: sets overTarget when it is this handler's draggable and target.
  virtual void OnDragEntered(Draggable2D* d, Collider2D* c);
  /// A drag left a collider: clears overTarget when it is this handler's draggable and target.
  virtual void OnDragExited(Draggable2D* d, Collider2D* c);

  /// The dispatcher while enabled, else nullptr.
  EventDispatcher* dispatcher_ = nullptr;

 private:
  Ref<Draggable2D> registeredWith_;
};

}  // namespace lk
