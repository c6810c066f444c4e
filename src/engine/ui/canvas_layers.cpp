/*
 * Collect lays out the canvases and keeps the layers; Draw takes an index into that kept list, so
 * Collect has to run before it.
 */
#include "engine/ui/canvas_layers.h"

#include "engine/ui/graphic.h"

namespace lk {

std::vector<LayerPlace> CanvasLayers::Collect(const Scene& scene, Vec2 screen) {
  layers_ = CollectUiLayers(scene, screen);
  std::vector<LayerPlace> places;
  places.reserve(layers_.size());
  for (const UiLayer& l : layers_) places.push_back({l.sortingOrder, l.overlay});
  return places;
}

int CanvasLayers::Draw(size_t layer, QuadBatch& batch, float screenHeight) {
  if (layer >= layers_.size()) return 0;
  const UiLayer& l = layers_[layer];
  int drawn = 0;
  for (const UiElement& e : l.elements) {
    // Fully faded elements are neither drawn nor counted.
    if (e.alpha <= 0) continue;
    UiDrawContext ctx{batch, screenHeight, e.alpha, l.worldToScreen};
    e.graphic->Draw(ctx);
    ++drawn;
  }
  return drawn;
}

}  // namespace lk
