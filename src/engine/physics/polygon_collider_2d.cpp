/*
 * Keeps local-space point paths and turns them into one world-space outline for the overlap tests.
 * The setters, the loader and the clone callback change the paths and then call MarkShapeChanged;
 * BuildWorldShape compares the shape revision with the one it last saw and recomputes convexity
 * only when they differ. A change to paths_ without that call could leave a stale convex flag.
 */
#include "engine/physics/polygon_collider_2d.h"

#include <string>

#include "engine/platform/log.h"

namespace lk {

void PolygonCollider2D::SetPathCount(int count) {
  if (count < 0) {
    log::Error("PolygonCollider2D: negative path count " + std::to_string(count), log::Channel::Physics);
    count = 0;
  }
  paths_.resize(static_cast<size_t>(count));
  MarkShapeChanged();
}

std::vector<Vec2> PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) {
    log::Error("PolygonCollider2D: no path " + std::to_string(index), log::Channel::Physics);
    return {};
  }
  return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
  if (index < 0 || index >= pathCount()) {
    log::Error(
        "PolygonCollider2D: cannot set path " + std::to_string(index) + " of " + std::to_string(pathCount()),
        log::Channel::Physics);
    return;
  }
  paths_[static_cast<size_t>(index)] = std::move(points);
  MarkShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  if (paths_.empty()) paths_.emplace_back();
  paths_[0] = std::move(points);
  MarkShapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
  size_t n = 0;
  for (const auto& p : paths_) n += p.size();
  return static_cast<int>(n);
}

void PolygonCollider2D::BuildWorldShape(const Affine2D& m, WorldShape& out) const {
  Vec2 o = offset();
  for (const auto& path : paths_) {
    // The offset is added before the matrix, so it is in local space and turns and scales with the
    // object.
    for (Vec2 p : path) out.points.push_back(m.Apply(p + o));
    out.EndRing();
  }
  // An affine map keeps a convex outline convex, so the flag follows the local shape only.
  if (convexRevision_ != shapeRevision()) {
    convexRevision_ = shapeRevision();
    size_t nonEmpty = 0;
    // Read only when nonEmpty is 1, so it is not null there. Path sizes 0, 4, 0 leave one ring to
    // test; sizes 4, 4 give convex_ = false even if each ring is convex.
    const std::vector<Vec2>* only = nullptr;
    for (const auto& path : paths_)
      if (!path.empty()) {
        ++nonEmpty;
        only = &path;
      }
    convex_ = nonEmpty == 1 && IsConvexRing(only->data(), only->size());
  }
  out.convex = convex_;
}

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
  using Paths = std::vector<std::vector<Vec2>>;
  t.Base<Collider2D>()
      .Custom(
          "paths",
          [](PolygonCollider2D& c, const Json& j, LoadContext& ctx) {
            // Loaded into a local first, so a failed load leaves the collider's paths as they
            // were.
            Paths v;
            if (!FieldTraits<Paths>::Load(v, j, ctx)) return false;
            c.paths_ = std::move(v);
            c.MarkShapeChanged();
            return true;
          },
          [](const PolygonCollider2D& s, PolygonCollider2D& d, CloneContext&) {
            d.paths_ = s.paths_;
            d.MarkShapeChanged();
          },
          [](const PolygonCollider2D& c) { return FieldTraits<Paths>::Save(c.paths_); })
      .Custom(
          "points",
          [](PolygonCollider2D& c, const Json& j, LoadContext& ctx) {
            std::vector<Vec2> v;
            if (!FieldTraits<std::vector<Vec2>>::Load(v, j, ctx)) return false;
            // Empty points with no paths are skipped, because SetPoints would add an empty path
            // and pathCount would become 1 instead of 0.
            if (!v.empty() || !c.paths_.empty()) c.SetPoints(std::move(v));
            return true;
          },
          // "paths" carries the copy; "points" is a shorthand for data with one path.
          [](const PolygonCollider2D&, PolygonCollider2D&, CloneContext&) {},
          [](const PolygonCollider2D& c) { return FieldTraits<std::vector<Vec2>>::Save(c.points()); });
}

}  // namespace lk
