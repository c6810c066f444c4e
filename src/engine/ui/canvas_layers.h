#pragma once
// The interface's canvases as layers of the render system: camera canvases sort in with the sprites,
// overlay canvases go over the world.
#include <vector>

#include "engine/render/layer_source.h"
#include "engine/ui/ui_tree.h"

namespace lk {

class CanvasLayers final : public LayerSource {
 public:
  /// Lays out every root canvas of the scene for the screen and lists their layers back to front.
  std::vector<LayerPlace> Collect(const Scene& scene, Vec2 screen) override;
  /// Draws the visible elements of one canvas layer; returns how many it drew.
  int Draw(size_t layer, QuadBatch& batch, float screenHeight) override;

 private:
  std::vector<UiLayer> layers_;  // the last Collect's layers
};

}  // namespace lk
