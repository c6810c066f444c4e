#pragma once
// Pointer event data and the handler interfaces components implement to receive pointer events.
// Screen positions are pixels with the origin at the bottom-left and y up.
#include "engine/object/game_object.h"
#include "engine/object/math.h"

namespace lk {

class Camera;

struct PointerEventData {
  Vec2 position;                    // where the pointer is now
  Vec2 delta;                       // movement since the previous pointer event
  Vec2 pressPosition;               // where it went down
  Vec2 worldPosition;               // position through the main camera (equals position without a camera)
  Ref<GameObject> pointerEnter;     // what the pointer is over (the hit object)
  Ref<GameObject> rawPointerPress;  // what was hit when the pointer went down
  Ref<GameObject> pointerPress;  // the object that took the press (its click handler, else its down handler)
  Ref<GameObject> pointerDrag;   // the object receiving drag events
  bool dragging = false;
  bool eligibleForClick = false;  // still a tap: not moved past the drag threshold
  bool overInterface = false;     // the current hit is an interface element (not a collider)
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  /// The pointer went down on this object or below it.
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  /// The pointer that went down on this object (or below it) was released, wherever it is now.
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  /// Released over the same object it went down on, without dragging.
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  /// The pressed pointer came over this object or a child of it.
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  /// The pointer left this object and its children, or was released.
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  /// The pointer moved past the drag threshold after going down here.
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  /// Each pointer move while dragging.
  virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  /// The drag ended with the release of the pointer.
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  /// A drag ended over this object.
  virtual void OnDrop(PointerEventData& e) = 0;
};

/// Lets an element refine its hit area (a polygon inside its rectangle, say).
class HitTestFilter {
 public:
  virtual ~HitTestFilter() = default;
  /// True when the point counts as a hit. Under an overlay canvas world units are screen pixels, so the
  /// screen point is also the element's world point; eventCamera is the main camera, for elements that
  /// want the world behind the interface (nullptr without a camera).
  virtual bool IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace lk
