#pragma once
// Geometry of path tweens: straight or Catmull-Rom curves through points, walked by distance.
#include <vector>

#include "engine/object/math.h"

namespace lk {

/// Samples taken per curved segment to measure its length.
inline constexpr int kPathSamplesPerSegment = 8;

/// Fills table with the cumulative length at each sample along the path; returns the total length.
float BuildPathTable(const std::vector<Vec3>& points, bool curved, std::vector<float>& table);

/// The point at fraction f (clamped to 0..1) of the path's length; table is from BuildPathTable.
Vec3 PathPointAt(const std::vector<Vec3>& points, const std::vector<float>& table, bool curved, float f);

/// Number of entries BuildPathTable writes for that many points (to reserve ahead).
inline size_t PathTableSize(size_t pointCount, bool curved) {
  if (pointCount < 2) return 1;
  return (pointCount - 1) * static_cast<size_t>(curved ? kPathSamplesPerSegment : 1) + 1;
}

}  // namespace lk
