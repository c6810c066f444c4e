#pragma once
// Layers drawn with the world by a folder above render (the interface's canvases): the render system asks
// each source for this frame's layers, sorts camera layers in with the sprites and draws overlays on top.
#include <vector>

#include "engine/object/math.h"

namespace lk {

class Scene;
class QuadBatch;

/// Where one layer goes in the frame.
struct LayerPlace {
  int sortingOrder = 0;
  bool overlay = true;  // drawn over the world; false: sorted with the sprites by sortingOrder
};

class LayerSource {
 public:
  virtual ~LayerSource() = default;
  /// Lays out this frame's layers of the scene for the screen (pixels) and lists them back to front.
  virtual std::vector<LayerPlace> Collect(const Scene& scene, Vec2 screen) = 0;
  /// Draws one of the layers the last Collect listed; returns how many elements it drew.
  virtual int Draw(size_t layer, QuadBatch& batch, float screenHeight) = 0;
};

}  // namespace lk
