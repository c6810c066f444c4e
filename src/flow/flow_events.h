#pragma once
// The events click and drag components raise through the EventDispatcher. Pointers are valid during
// delivery only.

namespace lk {

class Clickable2D;
class Collider2D;
class Draggable2D;

/// A tap on a Clickable2D's collider.
struct ObjectClickedEvent {
  Clickable2D* clickable;
};

/// A Draggable2D started a drag.
struct DragStartedEvent {
  Draggable2D* draggable;
};

/// A Draggable2D's object started touching a collider.
struct DragEnteredEvent {
  Draggable2D* draggable;
  Collider2D* collider;
};

/// A Draggable2D's object stopped touching a collider.
struct DragExitedEvent {
  Draggable2D* draggable;
  Collider2D* collider;
};

/// A drag ended over the target of a registered drag-completed handler.
struct DragCompletedEvent {
  Draggable2D* draggable;
  bool* started = nullptr;  // set by a handler whose block the drop started
};

/// A drag ended over no handler's target.
struct DragCancelledEvent {
  Draggable2D* draggable;
};

}  // namespace lk
