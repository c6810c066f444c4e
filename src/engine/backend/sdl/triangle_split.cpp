#include "engine/backend/sdl/triangle_split.h"

#include <algorithm>
#include <cmath>

namespace lk::sdl {
namespace {

// SDL keeps one bit of subpixel precision (coordinates doubled, the area four times) and multiplies
// the doubled area by a texture coordinate in pixels; half of the 32-bit range leaves a margin.
constexpr double kProductLimit = 1073741824.0;  // 2^30

double Area(const Vertex& a, const Vertex& b, const Vertex& c) {
  return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5;
}

bool AxisEdge(const Vertex& a, const Vertex& b) {
  return std::fabs(a.x - b.x) < 0.01f || std::fabs(a.y - b.y) < 0.01f;
}

// Half of an axis-aligned rectangle: two of its edges lie along the axes.
bool AxisAligned(const Vertex& a, const Vertex& b, const Vertex& c) {
  return AxisEdge(a, b) + AxisEdge(b, c) + AxisEdge(c, a) >= 2;
}

uint8_t MidByte(uint8_t a, uint8_t b) {
  return static_cast<uint8_t>((a + b + 1) / 2);
}

Vertex Mid(const Vertex& a, const Vertex& b) {
  Vertex m;
  m.x = (a.x + b.x) * 0.5f;
  m.y = (a.y + b.y) * 0.5f;
  m.r = MidByte(a.r, b.r);
  m.g = MidByte(a.g, b.g);
  m.b = MidByte(a.b, b.b);
  m.a = MidByte(a.a, b.a);
  m.u = (a.u + b.u) * 0.5f;
  m.v = (a.v + b.v) * 0.5f;
  return m;
}

void Emit(const Vertex& a, const Vertex& b, const Vertex& c, int depth, std::vector<Vertex>& vs,
          std::vector<int>& is) {
  if (depth == 0) {
    for (const Vertex* v : {&a, &b, &c}) {
      is.push_back(static_cast<int>(vs.size()));
      vs.push_back(*v);
    }
    return;
  }
  const Vertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
  Emit(a, ab, ca, depth - 1, vs, is);
  Emit(ab, b, bc, depth - 1, vs, is);
  Emit(ca, bc, c, depth - 1, vs, is);
  Emit(ab, bc, ca, depth - 1, vs, is);
}

// How many times a triangle is cut in four to get under maxArea (0: it is fine as it is).
int Depth(const Vertex& a, const Vertex& b, const Vertex& c, double maxArea) {
  if (AxisAligned(a, b, c)) return 0;
  int depth = 0;
  for (double area = Area(a, b, c); area > maxArea && depth < 8; area /= 4) ++depth;
  return depth;
}

}  // namespace

double SafeTriangleArea(int textureSize) {
  return kProductLimit / (8.0 * std::max(1, textureSize));
}

bool SplitLargeTiltedTriangles(const Vertex* vertices, const int* indices, int indexCount, double maxArea,
                               std::vector<Vertex>& outVertices, std::vector<int>& outIndices) {
  const int triangles = indexCount / 3;
  auto corner = [&](int t, int k) -> const Vertex& { return vertices[indices[t * 3 + k]]; };
  auto depthOf = [&](int t) { return Depth(corner(t, 0), corner(t, 1), corner(t, 2), maxArea); };
  bool any = false;
  for (int t = 0; t < triangles && !any; ++t) any = depthOf(t) > 0;
  if (!any) return false;
  outVertices.clear();
  outIndices.clear();
  for (int t = 0; t < triangles; t += 2) {
    const int count = std::min(2, triangles - t);
    // Both halves of a quad are cut alike, so every later pair starts on an even triangle again.
    int depth = 0;
    for (int k = 0; k < count; ++k) depth = std::max(depth, depthOf(t + k));
    for (int k = 0; k < count; ++k)
      Emit(corner(t + k, 0), corner(t + k, 1), corner(t + k, 2), depth, outVertices, outIndices);
  }
  return true;
}

}  // namespace lk::sdl
