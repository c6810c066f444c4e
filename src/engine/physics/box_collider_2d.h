#pragma once
// A rectangle collider: size and offset in local space, rotated and scaled with its object.
#include "engine/physics/collider_2d.h"

namespace lk {

class BoxCollider2D : public Collider2D {
 public:
  /// Width and height in local units.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

  static void Reflect(TypeBuilder<BoxCollider2D>& t);

 protected:
  void BuildWorldShape(const Affine2D& m, WorldShape& out) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace lk
