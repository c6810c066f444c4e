#pragma once
// Base of the 2D colliders: trigger flag, offset, world outline through the transform, point queries.
#include <cstdint>
#include <vector>

#include "engine/object/component.h"
#include "engine/physics/shape_2d.h"

namespace lk {

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  /// Whether this collider is a trigger (trigger contacts need at least one trigger in the pair).
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  /// Shift of the shape in local space.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  /// True when the collider is active and enabled and covers the world point.
  bool OverlapPoint(Vec2 worldPoint) const;
  /// True when the world outline covers the point, whatever the enabled state.
  bool ShapeContains(Vec2 worldPoint) const;
  /// World-space bounds of the outline.
  const Aabb& bounds() const { return worldShape().bounds; }
  /// The outline in world space; rebuilt when the transform, an ancestor or the shape changed.
  const WorldShape& worldShape() const;

  /// Never-reused creation number; queries list colliders in this order.
  uint32_t serial() const { return serial_; }
  /// Bumped by every change of the local shape.
  uint32_t shapeRevision() const { return shapeRevision_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Collider2D>& t);

  /// Every collider between its enable and disable steps, in no fixed order (for the physics world).
  static const std::vector<Collider2D*>& Enabled();
  /// True when the collider is between its enable and disable steps in that scene and not being destroyed.
  bool UsableIn(const Scene* scene) const {
    return registryIndex_ >= 0 && enabledScene_ == scene && !IsDestroying();
  }

 protected:
  /// Appends the local outline mapped by m (offset included) as rings to out and sets out.convex.
  virtual void BuildWorldShape(const Affine2D& m, WorldShape& out) const = 0;
  /// Subclasses call this whenever their local shape changes.
  void MarkShapeChanged() { ++shapeRevision_; }

 private:
  friend class Physics2D;
  void Unregister();
  bool isTrigger_ = false;
  Vec2 offset_{};
  uint32_t serial_ = 0;
  uint32_t shapeRevision_ = 1;
  int registryIndex_ = -1;
  const Scene* enabledScene_ = nullptr;  // scene at the enable step, so the step scan stays on this object
  const Transform* enabledTransform_ = nullptr;
  // The physics world's bookkeeping slot for this collider (checked against the serial before use).
  uint32_t proxyWorld_ = 0;
  int proxyIndex_ = -1;
  mutable WorldShape shape_;
  mutable uint32_t builtVersion_ = 0;
  mutable uint32_t builtRevision_ = 0;  // 0: never built
};

}  // namespace lk
