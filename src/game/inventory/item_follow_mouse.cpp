/*
 * Moves an element by the pointer's travel between events and reports a release over the drop zone
 * to a flowchart. A press must come first, since it sets the start values that the drag steps add
 * to and saves the ray setting that the release restores. The zone's enter and exit events set the
 * flag that the release reads.
 */
#include "game/inventory/item_follow_mouse.h"

#include "engine/object/game_object.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace lk::game {

void ItemFollowMouse::Start() {
  if (!rectTransform) rectTransform = gameObject()->GetComponent<RectTransform>();
}

// Inside an event handler the event's own position counts. Calls from elsewhere ask the event
// system, and without one they get the last stored position, which makes MoveItem's delta zero.
Vec2 ItemFollowMouse::Pointer() const {
  if (hasPointer_) return pointer_;
  EventSystem* events = EventSystem::Current();
  return events ? events->PointerPosition() : Mousevec3.XY();
}

void ItemFollowMouse::PointerDown() {
  const Vec2 p = Pointer();
  Mousevec3 = {p.x, p.y, 0};
  pos = transform()->position();
  if (Graphic* g = gameObject()->GetComponent<Graphic>()) {
    // Saved so that the release restores the element's own setting instead of forcing it on.
    raysBefore_ = g->raycastTarget;
    g->raycastTarget = false;
  }
}

void ItemFollowMouse::MoveItem() {
  const Vec2 p = Pointer();
  // Travel since the last step: from (100, 50) to (110, 45) it is (10, -5), which an overlay
  // canvas adds to pos unchanged.
  Vec2 delta = p - Mousevec3.XY();
  Mousevec3 = {p.x, p.y, 0};
  // Screen pixels into the canvas's world units: one to one on an overlay canvas, scaled on a camera one.
  if (Canvas* canvas = RootCanvasOf(gameObject())) {
    const Vec2 screen{static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight())};
    delta = canvas->WorldToScreen(screen).Inverse().ApplyVector(delta);
  }
  // Each step builds on pos, not on the live transform, so any other movement of the element
  // during the drag is overwritten.
  pos = pos + Vec3{delta.x, delta.y, 0};
  transform()->SetPosition(pos);
}

void ItemFollowMouse::PointerUp() {
  // Restored before the early return, so a release outside the zone also makes the element catch
  // rays again.
  if (Graphic* g = gameObject()->GetComponent<Graphic>()) g->raycastTarget = raysBefore_;
  if (!_isCanTri) return;
  if (lk::Flowchart* fc = Flowchart.Get()) fc->SetBooleanVariable("IsCanTri", true);
  // Cleared so that another release needs a new enter event before it reports again.
  _isCanTri = false;
}

void ItemFollowMouse::OnPointerDown(PointerEventData& e) {
  pointer_ = e.position;
  hasPointer_ = true;
  PointerDown();
  hasPointer_ = false;
}

void ItemFollowMouse::OnDrag(PointerEventData& e) {
  pointer_ = e.position;
  hasPointer_ = true;
  MoveItem();
  hasPointer_ = false;
}

void ItemFollowMouse::OnPointerUp(PointerEventData& e) {
  pointer_ = e.position;
  hasPointer_ = true;
  PointerUp();
  hasPointer_ = false;
}

void ItemFollowMouse::Reflect(TypeBuilder<ItemFollowMouse>& t) {
  t.Field("Mousevec3", &ItemFollowMouse::Mousevec3)
      .Field("pos", &ItemFollowMouse::pos)
      .Field("rectTransform", &ItemFollowMouse::rectTransform)
      .Field("_isCanTri", &ItemFollowMouse::_isCanTri)
      .Field("Flowchart", &ItemFollowMouse::Flowchart)
      .Method("PointerDown", &ItemFollowMouse::PointerDown)
      .Method("MoveItem", &ItemFollowMouse::MoveItem)
      .Method("PointerUp", &ItemFollowMouse::PointerUp)
      .Method("TriPointerEnter", &ItemFollowMouse::TriPointerEnter)
      .Method("TriPointerExit", &ItemFollowMouse::TriPointerExit);
}

void ItemFollowMouseTri::OnPointerEnter(PointerEventData& e) {
  (void)e;
  if (ItemFollowMouse* f = follower.Get()) f->TriPointerEnter();
}

void ItemFollowMouseTri::OnPointerExit(PointerEventData& e) {
  (void)e;
  if (ItemFollowMouse* f = follower.Get()) f->TriPointerExit();
}

}  // namespace lk::game
