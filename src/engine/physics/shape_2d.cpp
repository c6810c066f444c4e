/*
 * Answers whether a point lies in a world-space outline and whether two outlines overlap.
 * ShapesOverlap rejects empty shapes and disjoint boxes first, then uses separating axes when both
 * shapes are convex; otherwise it looks for crossing edges and then for one shape nested in the
 * other through ShapeContainsPoint. Both tests read the stored bounds, so ComputeBounds must have
 * run after the last change to the points.
 */
#include "engine/physics/shape_2d.h"

#include <cmath>

namespace lk {
namespace {

// Plain comparisons: the library fmin/fmax are calls that the hot loops cannot afford.
template <class T>
T Min(T a, T b) {
  return b < a ? b : a;
}
template <class T>
T Max(T a, T b) {
  return a < b ? b : a;
}

// Positive when b lies to the left of the line from o to a, zero when the three are collinear. For
// (0,0), (1,0), (0,1) it is 1 * 1 - 0 * 0 = 1. Widening to double before subtracting keeps the
// sign and the zero tests from losing float precision.
double Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Only a box check, so p must already be known to be collinear with a and b; callers test Cross
// for zero first.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
  return Min(a.x, b.x) <= p.x && p.x <= Max(a.x, b.x) && Min(a.y, b.y) <= p.y && p.y <= Max(a.y, b.y);
}

// Closed segments: touching ends and collinear overlaps count as crossing.
bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  if (d1 == 0 && OnSegment(c, d, a)) return true;
  if (d2 == 0 && OnSegment(c, d, b)) return true;
  if (d3 == 0 && OnSegment(a, b, c)) return true;
  if (d4 == 0 && OnSegment(a, b, d)) return true;
  return false;
}

Aabb SegmentBox(Vec2 a, Vec2 b) {
  return {{Min(a.x, b.x), Min(a.y, b.y)}, {Max(a.x, b.x), Max(a.y, b.y)}};
}

// Visits each ring's edges, the closing one included, until fn returns false. With ringEnds {4, 7}
// point 3 joins back to 0 and point 6 to 4, so no edge links two rings.
template <class Fn>
void ForEachEdge(const WorldShape& s, Fn&& fn) {
  uint32_t start = 0;
  for (uint32_t end : s.ringEnds) {
    for (uint32_t i = start; i < end; ++i) {
      uint32_t j = i + 1 == end ? start : i + 1;
      if (!fn(s.points[i], s.points[j])) return;
    }
    start = end;
  }
}

bool PointOnOutline(const WorldShape& s, Vec2 p) {
  bool on = false;
  ForEachEdge(s, [&](Vec2 a, Vec2 b) {
    if (Cross(a, b, p) == 0 && OnSegment(a, b, p)) on = true;
    return !on;
  });
  return on;
}

// Projects a convex ring on an axis.
void Project(const WorldShape& s, Vec2 axis, double& lo, double& hi) {
  lo = hi = static_cast<double>(s.points[0].x) * axis.x + static_cast<double>(s.points[0].y) * axis.y;
  for (size_t i = 1; i < s.points.size(); ++i) {
    double v = static_cast<double>(s.points[i].x) * axis.x + static_cast<double>(s.points[i].y) * axis.y;
    lo = Min(lo, v);
    hi = Max(hi, v);
  }
}

// True when some edge normal of `edges` separates the two convex shapes.
bool HasSeparatingAxis(const WorldShape& edges, const WorldShape& a, const WorldShape& b) {
  bool separated = false;
  ForEachEdge(edges, [&](Vec2 p, Vec2 q) {
    Vec2 axis{q.y - p.y, p.x - q.x};
    if (axis.x == 0 && axis.y == 0) return true;  // a repeated point has no normal
    double aLo, aHi, bLo, bHi;
    Project(a, axis, aLo, aHi);
    Project(b, axis, bLo, bHi);
    // Strict, so shapes that only touch count as overlapping: intervals that end and start at 2
    // are not separated.
    if (aHi < bLo || bHi < aLo) separated = true;
    return !separated;
  });
  return separated;
}

bool ConvexOverlap(const WorldShape& a, const WorldShape& b) {
  return !HasSeparatingAxis(a, a, b) && !HasSeparatingAxis(b, a, b);
}

// With no crossing outlines, each ring lies wholly inside or outside the other region, so one point per ring
// decides.
bool AnyRingStartInside(const WorldShape& rings, const WorldShape& region) {
  uint32_t start = 0;
  for (uint32_t end : rings.ringEnds) {
    if (ShapeContainsPoint(region, rings.points[start])) return true;
    start = end;
  }
  return false;
}

bool GeneralOverlap(const WorldShape& a, const WorldShape& b) {
  bool crossing = false;
  ForEachEdge(a, [&](Vec2 p, Vec2 q) {
    Aabb eb = SegmentBox(p, q);
    if (!eb.Overlaps(b.bounds)) return true;
    ForEachEdge(b, [&](Vec2 r, Vec2 s) {
      if (eb.Overlaps(SegmentBox(r, s)) && SegmentsIntersect(p, q, r, s)) crossing = true;
      return !crossing;
    });
    return !crossing;
  });
  // Containment is asked both ways, since either shape may be the one nested in the other.
  return crossing || AnyRingStartInside(a, b) || AnyRingStartInside(b, a);
}

}  // namespace

void WorldShape::ComputeBounds() {
  if (points.empty()) {
    bounds = {};
    return;
  }
  bounds = {points[0], points[0]};
  for (const Vec2& p : points) {
    bounds.min.x = Min(bounds.min.x, p.x);
    bounds.min.y = Min(bounds.min.y, p.y);
    bounds.max.x = Max(bounds.max.x, p.x);
    bounds.max.y = Max(bounds.max.y, p.y);
  }
}

bool IsConvexRing(const Vec2* points, size_t n) {
  std::vector<Vec2> edges;
  edges.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    Vec2 e = points[(k + 1) % n] - points[k];
    if (e.x != 0 || e.y != 0) edges.push_back(e);  // repeated points have no direction
  }
  // Fewer than three real edges means a point or a segment, which counts as convex; a ring of no
  // points does not.
  if (edges.size() < 3) return n > 0;
  int sign = 0;
  double turning = 0;
  for (size_t k = 0; k < edges.size(); ++k) {
    Vec2 a = edges[k], b = edges[(k + 1) % edges.size()];
    double cross = static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
    double dot = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y;
    int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (s != 0) {
      if (sign != 0 && s != sign) return false;
      sign = s;
    }
    // Adds the signed angle of this turn. A square gives 4 * 90 = 360 degrees, under the limit of
    // 540, while a five-pointed star gives 5 * 144 = 720 and is refused.
    turning += std::atan2(cross, dot);
  }
  // A star whose turns all go one way winds more than once around.
  return std::fabs(turning) < 3.0 * 3.14159265358979323846;
}

bool ShapeContainsPoint(const WorldShape& s, Vec2 p) {
  if (s.Empty() || !s.bounds.Contains(p)) return false;
  bool inside = false;
  ForEachEdge(s, [&](Vec2 a, Vec2 b) {
    // Half-open in y so a ray through a vertex counts it once.
    if ((a.y > p.y) != (b.y > p.y)) {
      double x = a.x + (static_cast<double>(p.y) - a.y) * (static_cast<double>(b.x) - a.x) /
                           (static_cast<double>(b.y) - a.y);
      if (p.x < x) inside = !inside;
    }
    return true;
  });
  // The ray test misses points on some edges: for the unit square and p = (1, 0.5), p.x < x fails
  // at the right edge, nothing toggles, and the outline check has to accept the point.
  return inside || PointOnOutline(s, p);
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  if (a.Empty() || b.Empty() || !a.bounds.Overlaps(b.bounds)) return false;
  if (a.convex && b.convex) return ConvexOverlap(a, b);
  return GeneralOverlap(a, b);
}

}  // namespace lk
