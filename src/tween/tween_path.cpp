#include "tween/tween_path.h"

#include <algorithm>

namespace lk {
namespace {

// Point i of the path, with mirrored phantom points before the first and after the last.
Vec3 Control(const std::vector<Vec3>& p, long i) {
  const long n = static_cast<long>(p.size());
  if (i < 0) return p[0] + (p[0] - p[1]);
  if (i >= n) return p[n - 1] + (p[n - 1] - p[n - 2]);
  return p[static_cast<size_t>(i)];
}

Vec3 SegmentPoint(const std::vector<Vec3>& p, size_t seg, float u, bool curved) {
  const Vec3 a = p[seg], b = p[seg + 1];
  if (!curved) return a + (b - a) * u;
  const long s = static_cast<long>(seg);
  const Vec3 p0 = Control(p, s - 1), p3 = Control(p, s + 2);
  const float u2 = u * u, u3 = u2 * u;
  // Uniform Catmull-Rom: passes through every point with a tangent parallel to its neighbours' chord.
  return (a * 2.0f + (b - p0) * u + (p0 * 2.0f - a * 5.0f + b * 4.0f - p3) * u2 +
          (a * 3.0f - p0 - b * 3.0f + p3) * u3) *
         0.5f;
}

}  // namespace

float BuildPathTable(const std::vector<Vec3>& points, bool curved, std::vector<float>& table) {
  table.clear();
  table.push_back(0.0f);
  if (points.size() < 2) return 0.0f;
  const int samples = curved ? kPathSamplesPerSegment : 1;
  float total = 0.0f;
  for (size_t seg = 0; seg + 1 < points.size(); ++seg) {
    Vec3 prev = points[seg];
    for (int k = 1; k <= samples; ++k) {
      Vec3 cur = SegmentPoint(points, seg, static_cast<float>(k) / static_cast<float>(samples), curved);
      total += (cur - prev).Length();
      table.push_back(total);
      prev = cur;
    }
  }
  return total;
}

Vec3 PathPointAt(const std::vector<Vec3>& points, const std::vector<float>& table, bool curved, float f) {
  if (points.empty()) return {};
  const float total = table.empty() ? 0.0f : table.back();
  if (points.size() < 2 || total <= 0.0f) return points.back();
  f = std::clamp(f, 0.0f, 1.0f);
  const float d = f * total;
  // First sample at or past d; the piece before it holds the point.
  auto it = std::lower_bound(table.begin() + 1, table.end(), d);
  if (it == table.end()) return points.back();
  const size_t k = static_cast<size_t>(it - table.begin());
  const float lo = table[k - 1], hi = table[k];
  const float within = hi > lo ? (d - lo) / (hi - lo) : 0.0f;
  const size_t samples = static_cast<size_t>(curved ? kPathSamplesPerSegment : 1);
  const size_t seg = (k - 1) / samples;
  const float u = (static_cast<float>((k - 1) % samples) + within) / static_cast<float>(samples);
  return SegmentPoint(points, seg, u, curved);
}

}  // namespace lk
