#include "engine/physics/box_collider_2d.h"

#include <cmath>

namespace lk {

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  MarkShapeChanged();
}

void BoxCollider2D::BuildWorldShape(const Affine2D& m, WorldShape& out) const {
  // A negative size mirrors the box; its area is the same.
  Vec2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
  Vec2 o = offset();
  out.points.push_back(m.Apply({o.x - h.x, o.y - h.y}));
  out.points.push_back(m.Apply({o.x + h.x, o.y - h.y}));
  out.points.push_back(m.Apply({o.x + h.x, o.y + h.y}));
  out.points.push_back(m.Apply({o.x - h.x, o.y + h.y}));
  out.EndRing();
  out.convex = true;  // an affine image of a rectangle is a parallelogram
}

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
  t.Base<Collider2D>().Custom(
      "size",
      [](BoxCollider2D& c, const Json& j, LoadContext& ctx) {
        Vec2 v;
        if (!FieldTraits<Vec2>::Load(v, j, ctx)) return false;
        c.SetSize(v);
        return true;
      },
      [](const BoxCollider2D& s, BoxCollider2D& d, CloneContext&) { d.SetSize(s.size_); },
      [](const BoxCollider2D& c) { return FieldTraits<Vec2>::Save(c.size_); });
}

}  // namespace lk
