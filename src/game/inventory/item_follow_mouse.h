#pragma once
// Drags an interface element with the pointer and tells a flowchart when it is released over a drop
// zone: the element's ItemFollowMouse follows the pointer; the zone's ItemFollowMouseTri reports the
// pointer entering and leaving it. Released inside the zone, the flowchart's boolean "IsCanTri" is set.
#include "engine/object/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "flow/flowchart.h"

namespace lk::game {

class ItemFollowMouse : public Component,
                        public PointerDownHandler,
                        public DragHandler,
                        public PointerUpHandler {
 public:
  Vec3 Mousevec3{};                  // the last pointer position, screen pixels
  Vec3 pos{};                        // the element's world position, accumulated during the drag
  Ref<RectTransform> rectTransform;  // the element's rectangle, taken before the first frame
  bool _isCanTri = false;            // the pointer is inside the drop zone
  Ref<lk::Flowchart> Flowchart;      // gets "IsCanTri" = true on a release inside the zone

  void Start() override;

  /// Press: remembers the pointer and the element's position; the element stops catching rays during
  /// the press, so the zone below it sees the pointer.
  void PointerDown();
  /// A drag step: the element moves with the pointer.
  void MoveItem();
  /// Release: inside the zone sets "IsCanTri" on the flowchart; the element is not moved back.
  void PointerUp();
  /// The pointer entered the drop zone.
  void TriPointerEnter() { _isCanTri = true; }
  /// The pointer left the drop zone.
  void TriPointerExit() { _isCanTri = false; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

  static void Reflect(TypeBuilder<ItemFollowMouse>& t);

 private:
  Vec2 Pointer() const;
  Vec2 pointer_{};
  bool hasPointer_ = false;
  bool raysBefore_ = true;
};

/// The drop zone of an ItemFollowMouse: reports the pointer entering and leaving this element.
class ItemFollowMouseTri : public Component, public PointerEnterHandler, public PointerExitHandler {
 public:
  Ref<ItemFollowMouse> follower;  // the dragged element

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  static void Reflect(TypeBuilder<ItemFollowMouseTri>& t) {
    t.Field("follower", &ItemFollowMouseTri::follower);
  }
};

}  // namespace lk::game
