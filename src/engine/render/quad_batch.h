#pragma once
// Gathers quads and triangles that share a texture and hands them to the renderer in one call.
#include <cmath>
#include <vector>

#include "engine/render/renderer.h"

namespace lk {

/// Rounds the corners of an unrotated quad (top-left, top-right, bottom-right, bottom-left) to whole
/// pixels: edges stay crisp, and software rasterisers copy such quads instead of resampling them.
inline void SnapAxisAligned(Vec2& tl, Vec2& tr, Vec2& br, Vec2& bl) {
  constexpr float kEps = 1e-3f;
  const bool aligned = std::fabs(tl.y - tr.y) < kEps && std::fabs(bl.y - br.y) < kEps &&
                       std::fabs(tl.x - bl.x) < kEps && std::fabs(tr.x - br.x) < kEps;
  if (!aligned) return;
  for (Vec2* p : {&tl, &tr, &br, &bl}) *p = {std::floor(p->x + 0.5f), std::floor(p->y + 0.5f)};
}

class QuadBatch {
 public:
  explicit QuadBatch(Renderer& renderer) : renderer_(renderer) {}
  ~QuadBatch() { Flush(); }
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  /// Adds a quad given as four corners in order (top-left, top-right, bottom-right, bottom-left or any
  /// winding).
  void AddQuad(const Texture* texture, const Vertex& v0, const Vertex& v1, const Vertex& v2,
               const Vertex& v3) {
    Switch(texture);
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(v0);
    vertices_.push_back(v1);
    vertices_.push_back(v2);
    vertices_.push_back(v3);
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices_.insert(indices_.end(), idx, idx + 6);
  }
  /// Adds indexed triangles; indices count from the first of the given vertices.
  void AddTriangles(const Texture* texture, const Vertex* v, int vertexCount, const int* idx,
                    int indexCount) {
    Switch(texture);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + vertexCount);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + idx[i]);
  }
  /// Draws what was gathered.
  void Flush() {
    if (!indices_.empty())
      renderer_.DrawTriangles(texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                              static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
  }
  /// The renderer behind the batch (text and clipping go to it directly, after a Flush).
  Renderer& renderer() { return renderer_; }

 private:
  void Switch(const Texture* texture) {
    if (texture != texture_) {
      Flush();
      texture_ = texture;
    }
  }
  Renderer& renderer_;
  const Texture* texture_ = nullptr;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace lk
