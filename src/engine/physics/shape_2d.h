#pragma once
// World-space collider outlines and the exact tests on them: point containment and overlap.
#include <cstdint>
#include <vector>

#include "engine/object/math.h"

namespace lk {

/// Axis-aligned box in world units.
struct Aabb {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  /// True when the boxes share at least a boundary point.
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  /// True when p lies inside or on the box.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  /// True when o lies wholly inside this box.
  bool Contains(const Aabb& o) const {
    return o.min.x >= min.x && o.min.y >= min.y && o.max.x <= max.x && o.max.y <= max.y;
  }
  /// The box grown by margin on every side.
  Aabb Fattened(float margin) const {
    return {{min.x - margin, min.y - margin}, {max.x + margin, max.y + margin}};
  }
  /// Perimeter, the cost measure of the broad-phase tree.
  float Perimeter() const { return 2.0f * ((max.x - min.x) + (max.y - min.y)); }
  /// The smallest box holding both.
  static Aabb Union(const Aabb& a, const Aabb& b) {
    return {{a.min.x < b.min.x ? a.min.x : b.min.x, a.min.y < b.min.y ? a.min.y : b.min.y},
            {a.max.x > b.max.x ? a.max.x : b.max.x, a.max.y > b.max.y ? a.max.y : b.max.y}};
  }
};

/// A collider's outline in world space: one or more closed rings of points.
/// The filled region follows the even-odd rule, so a ring inside another is a hole.
struct WorldShape {
  std::vector<Vec2> points;        // every ring, one after the other
  std::vector<uint32_t> ringEnds;  // index one past the last point of each ring
  bool convex = false;             // exactly one convex ring: the separating-axis test applies
  Aabb bounds;

  /// True when there is no ring with at least one point.
  bool Empty() const { return points.empty(); }
  /// Empties the shape, keeping the storage.
  void Clear() {
    points.clear();
    ringEnds.clear();
    convex = false;
    bounds = {};
  }
  /// Closes the ring being appended (points added since the previous ring); rings of no point are dropped.
  void EndRing() {
    uint32_t start = ringEnds.empty() ? 0 : ringEnds.back();
    if (points.size() > start) ringEnds.push_back(static_cast<uint32_t>(points.size()));
  }
  /// Recomputes bounds from the points.
  void ComputeBounds();
};

/// True when a ring of n points turns one way only and winds once (a convex polygon, possibly degenerate).
bool IsConvexRing(const Vec2* points, size_t n);
/// True when p is inside the shape (even-odd over all its rings) or on its outline.
bool ShapeContainsPoint(const WorldShape& shape, Vec2 p);
/// True when the filled regions share a point (touching outlines count).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace lk
