#pragma once
// Drags its object with the pointer in world space and reports what it touches.
//
// During a drag the object keeps the offset it had from the pointer when the drag began. Trigger contacts
// of its collider raise DragEnteredEvent and DragExitedEvent (whenever dragging is enabled, so entered
// and exited always pair up). When the drag ends it asks every registered drag-completed handler whether
// it is over its target, raising DragCompletedEvent once for each that is; with none it raises
// DragCancelledEvent. Afterwards the object goes back to where the drag began when returnOnCancelled
// (nothing completed, or no handler's block could start) or returnOnCompleted says so, over
// returnDuration seconds of game time.
//
// The event system drives it through the pointer drag interfaces (a drag that begins on the object's
// collider); BeginDrag/Drag/EndDrag are public so another component (an inventory slot) can drive it.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/math.h"
#include "engine/physics/trigger_listener.h"
#include "engine/ui/pointer_events.h"

namespace lk {

class DragCompleted;

class Draggable2D : public Component,
                    public TriggerListener,
                    public BeginDragHandler,
                    public DragHandler,
                    public EndDragHandler {
 public:
  /// Drags and contact events are ignored while false.
  bool dragEnabled = true;
  /// Go back to the drag's start when no handler completed.
  bool returnOnCancelled = true;
  /// Go back to the drag's start even when a handler completed.
  bool returnOnCompleted = false;
  /// Seconds of game time the way back takes (0: at once).
  float returnDuration = 0.15f;

  /// Starts a drag with the pointer at a world point.
  void BeginDrag(Vec2 pointerWorld);
  /// Moves the object with the pointer.
  void Drag(Vec2 pointerWorld);
  /// Ends the drag with the pointer at a world point: completes or cancels, then maybe returns.
  void EndDrag(Vec2 pointerWorld);
  /// True between BeginDrag and EndDrag.
  bool IsDragging() const { return dragging_; }
  /// True while the object travels back to the drag's start.
  bool IsReturning() const { return returning_; }
  /// World position of the object when the drag began.
  Vec3 DragStartPosition() const { return startPosition_; }

  /// Adds a handler the end of a drag asks (each once).
  void RegisterHandler(DragCompleted* handler);
  /// Removes a handler.
  void UnregisterHandler(DragCompleted* handler);
  /// The registered handlers still alive.
  std::vector<DragCompleted*> Handlers() const;

  /// Pointer drags through the event system, at the pointer's world position.
  void OnBeginDrag(PointerEventData& e) override { BeginDrag(e.worldPosition); }
  void OnDrag(PointerEventData& e) override { Drag(e.worldPosition); }
  void OnEndDrag(PointerEventData& e) override { EndDrag(e.worldPosition); }

  void OnTriggerEnter2D(const TriggerContact& other) override;
  void OnTriggerExit2D(const TriggerContact& other) override;
  void Update() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Draggable2D>& t);

 private:
  bool dragging_ = false;
  bool returning_ = false;
  Vec2 grabOffset_{};
  Vec3 startPosition_{};
  Vec3 returnFrom_{};
  float returnElapsed_ = 0;
  std::vector<Ref<DragCompleted>> handlers_;
  std::vector<ObjectId> touching_;  // colliders an entered event was raised for and no exited yet
};

}  // namespace lk
