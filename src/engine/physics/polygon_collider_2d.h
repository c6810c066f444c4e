#pragma once
// A collider made of paths of points in local space; concave paths are allowed and a path inside
// another makes a hole (even-odd rule).
#include <vector>

#include "engine/physics/collider_2d.h"

namespace lk {

class PolygonCollider2D : public Collider2D {
 public:
  /// Number of paths.
  int pathCount() const { return static_cast<int>(paths_.size()); }
  /// Grows (with empty paths) or shrinks the list of paths.
  void SetPathCount(int count);
  /// The points of path index (empty, with an error logged, when out of range).
  std::vector<Vec2> GetPath(int index) const;
  /// Replaces the points of path index; an index past the end is logged and ignored.
  void SetPath(int index, std::vector<Vec2> points);
  /// The first path (empty when there is none).
  std::vector<Vec2> points() const { return paths_.empty() ? std::vector<Vec2>{} : paths_[0]; }
  /// Replaces the first path, creating it when there are no paths.
  void SetPoints(std::vector<Vec2> points);
  /// Points over all paths.
  int GetTotalPointCount() const;
  /// All paths.
  const std::vector<std::vector<Vec2>>& paths() const { return paths_; }

  static void Reflect(TypeBuilder<PolygonCollider2D>& t);

 protected:
  void BuildWorldShape(const Affine2D& m, WorldShape& out) const override;

 private:
  std::vector<std::vector<Vec2>> paths_;
  mutable uint32_t convexRevision_ = 0;
  mutable bool convex_ = false;
};

}  // namespace lk
