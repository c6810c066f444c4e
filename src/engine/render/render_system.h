#pragma once
// Draws a frame: the world through the main camera (sprites and camera layers by sorting order, then
// depth, then hierarchy order), the overlay layers over it, then the current toast. The layers come from
// the layer sources added to it (the interface's canvases). Frames reach the renderer through a partial
// redraw, so an unchanged frame costs no drawing and a changed one only its changed area.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/render/layer_source.h"
#include "engine/render/partial_redraw.h"
#include "engine/render/renderer.h"
#include "engine/render/toast_overlay.h"

namespace lk {

class SpriteRenderer;
class QuadBatch;

class RenderSystem : public FrameSystem {
 public:
  explicit RenderSystem(Renderer& renderer);
  ~RenderSystem() override;

  /// Adds a source of layers drawn with the world; sources are asked in the order they were added.
  void AddLayerSource(std::unique_ptr<LayerSource> source);

  /// Draws the frame (the Draw phase).
  void Draw(Scene& scene) override;
  /// Shows the frame (the EndFrame phase, after screenshots taken during the frame's systems).
  void EndFrame(Scene& scene) override;
  /// Draws one frame of the scene now, without the toast's clock advancing.
  void DrawFrame(Scene& scene);

  struct Stats {
    int sprites = 0;     // sprites sent to the renderer (after culling)
    int uiElements = 0;  // layer elements drawn (interface graphics)
    int layers = 0;      // layers of every source
  };
  /// What the last frame drew.
  const Stats& LastStats() const { return stats_; }
  Renderer& renderer() { return renderer_; }
  /// The partial redraw in front of the renderer (its counts; partial redraws can be turned off).
  PartialRedrawRenderer& redraw() { return redraw_; }
  ToastOverlay& toast() { return toast_; }
  /// Turns presenting at the end of the frame off (a loop that presents itself).
  void SetPresentAtEndFrame(bool on) { present_ = on; }

 private:
  struct Layer {
    LayerSource* source;
    size_t index;  // in the source's last Collect
    LayerPlace place;
  };
  struct Item {
    int order;
    int kind;  // 0 sprite, 1 layer (over sprites of the same order)
    float z;
    int index;
    const void* what;
  };
  void CollectSprites(const Scene& scene);
  void FindRenderers(const Scene& scene);
  void DrawSprite(QuadBatch& batch, const SpriteRenderer& sr, Vec2 camPos, float ppu, Vec2 screen);
  void CollectLayers(const Scene& scene, Vec2 screen);
  void DrawLayer(QuadBatch& batch, const Layer& layer, float screenHeight);

  Renderer& renderer_;
  PartialRedrawRenderer redraw_;
  ToastOverlay toast_;
  std::vector<std::unique_ptr<LayerSource>> sources_;
  std::vector<Layer> layers_;  // this frame's layers of every source, back to front
  std::vector<Item> items_;
  // The sprite renderers on active objects in hierarchy order, found by a walk over the tree only when
  // the hierarchy changed since (HierarchyVersion).
  std::vector<const SpriteRenderer*> renderers_;
  const Scene* renderersScene_ = nullptr;
  uint64_t renderersVersion_ = 0;
  std::unique_ptr<QuadBatch> batch_;  // kept so its buffers keep their capacity from frame to frame
  Stats stats_;
  bool present_ = true;
};

}  // namespace lk
