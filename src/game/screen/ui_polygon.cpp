/*
 * Limits pointer hits to the polygon collider, tested in world space; without a collider or an
 * event camera no point is accepted.
 */
#include "game/screen/ui_polygon.h"

#include "engine/object/game_object.h"
#include "engine/render/camera.h"

namespace lk::game {

void UIPolygon::Reflect(TypeBuilder<UIPolygon>& t) {
  t.Base<Image>();
}

PolygonCollider2D* UIPolygon::polygon() const {
  // A failed lookup is not remembered, so a collider added later is still found.
  if (!_polygon.Get()) _polygon = gameObject()->GetComponent<PolygonCollider2D>();
  return _polygon.Get();
}

void UIPolygon::Draw(UiDrawContext&) {}

bool UIPolygon::IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) const {
  const PolygonCollider2D* shape = polygon();
  if (!shape || !eventCamera) return false;
  return shape->OverlapPoint(eventCamera->ScreenToWorld(screenPoint));
}

}  // namespace lk::game
