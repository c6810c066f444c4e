#pragma once
// Draws a frame: the world through the main camera (sprites and camera canvases by sorting order, then
// depth, then hierarchy order), the overlay canvases over it, then the current toast.
#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/toast_overlay.h"
#include "engine/time/frame_loop.h"

namespace lk {

class SpriteRenderer;
struct UiLayer;
class QuadBatch;

class RenderSystem : public FrameSystem {
 public:
  explicit RenderSystem(Renderer& renderer);
  ~RenderSystem() override;

  /// Draws the frame (the Draw phase).
  void Draw(Scene& scene) override;
  /// Shows the frame (the EndFrame phase, after screenshots taken during the frame's systems).
  void EndFrame(Scene& scene) override;
  /// Draws one frame of the scene now, without the toast's clock advancing.
  void DrawFrame(Scene& scene);

  struct Stats {
    int sprites = 0;     // sprites sent to the renderer (after culling)
    int uiElements = 0;  // interface elements drawn
    int layers = 0;      // canvas layers
  };
  /// What the last frame drew.
  const Stats& LastStats() const { return stats_; }
  Renderer& renderer() { return renderer_; }
  ToastOverlay& toast() { return toast_; }
  /// Turns presenting at the end of the frame off (a loop that presents itself).
  void SetPresentAtEndFrame(bool on) { present_ = on; }

 private:
  struct Item {
    int order;
    int kind;  // 0 sprite, 1 canvas layer (over sprites of the same order)
    float z;
    int index;
    const void* what;
  };
  void CollectSprites(const Scene& scene);
  void DrawSprite(QuadBatch& batch, const SpriteRenderer& sr, Vec2 camPos, float ppu, Vec2 screen);
  void DrawLayer(QuadBatch& batch, const UiLayer& layer, float screenHeight);

  Renderer& renderer_;
  ToastOverlay toast_;
  std::vector<Item> items_;
  std::unique_ptr<QuadBatch> batch_;  // kept so its buffers keep their capacity from frame to frame
  Stats stats_;
  bool present_ = true;
};

}  // namespace lk
