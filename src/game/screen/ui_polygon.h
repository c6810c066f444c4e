#pragma once
// An invisible interface element that takes taps only inside the polygon collider on its object; taps
// outside it go through to whatever lies below.
#include "engine/physics/polygon_collider_2d.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"

namespace lk::game {

class UIPolygon : public Image, public HitTestFilter {
 public:
  static void Reflect(TypeBuilder<UIPolygon>& t);

  /// The polygon collider on this object, found the first time it is asked for and kept (none without).
  PolygonCollider2D* polygon() const;
  /// Draws nothing, whatever sprite or colour it has.
  void Draw(UiDrawContext& ctx) override;
  /// True when the screen point, taken into the world through the event camera, is inside the polygon.
  bool IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) const override;

 private:
  mutable Ref<PolygonCollider2D> _polygon;
};

}  // namespace lk::game
