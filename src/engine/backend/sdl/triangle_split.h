#pragma once
// SDL's software rasteriser interpolates texture coordinates in 32-bit integers: a tilted triangle whose
// doubled area times the texture's size passes that range reads outside the texture (garbage on screen,
// or a crash) for a big rotated sprite from a large atlas. Such triangles are cut into smaller ones before
// they are drawn there.
#include <vector>

#include "engine/render/renderer.h"

namespace lk::sdl {

/// Largest triangle area, in pixels, the software rasteriser interpolates safely for a texture whose
/// larger side is textureSize pixels.
double SafeTriangleArea(int textureSize);

/// Copies the triangles into out, cutting every tilted one larger than maxArea into four by its edge
/// midpoints until each is small enough. Triangles go by pairs (a sprite's quad) so that the pairs the
/// rasteriser draws as axis-aligned rectangles keep their places; an axis-aligned pair is never cut.
/// Returns false, leaving out alone, when nothing needs cutting.
bool SplitLargeTiltedTriangles(const Vertex* vertices, const int* indices, int indexCount, double maxArea,
                               std::vector<Vertex>& outVertices, std::vector<int>& outIndices);

}  // namespace lk::sdl
