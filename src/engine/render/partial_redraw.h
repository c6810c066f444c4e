#pragma once
// A renderer in front of another that draws each frame only as far as it changed. It records the frame,
// compares it with the last one at the frame's end and then, on the renderer behind it: skips a frame
// that draws what the last one drew; redraws only the changed areas, one after the other (scissored,
// triangles that do not reach the area left out) when that renderer keeps its last frame; and otherwise
// draws the whole frame. The
// pictures are those of a whole redraw. Every texture a frame names is touched in the texture cache,
// drawn again or not, so none that may be on screen is released.
#include "engine/render/frame_recording.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace lk {

class PartialRedrawRenderer : public Renderer, private FrameRecording::Sink {
 public:
  /// Draws through the target, which must outlive it.
  explicit PartialRedrawRenderer(Renderer& target) : target_(target) {}

  /// Frames redrawn whole, redrawn in part and skipped so far.
  struct Stats {
    int whole = 0;
    int partial = 0;
    int skipped = 0;
    RectF lastArea;     // the bounds of the last partial frame's areas
    int lastAreas = 0;  // how many areas the last partial frame redrew
  };
  const Stats& stats() const { return stats_; }
  /// Turns partial redraws off (every changed frame is drawn whole; unchanged ones are still skipped).
  void SetPartialRedraws(bool on) { partialOn_ = on; }
  Renderer& target() { return target_; }

  int Width() const override { return target_.Width(); }
  int Height() const override { return target_.Height(); }
  void BeginFrame(Color clear) override { frame_.Begin(clear); }
  void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount) override {
    frame_.AddTriangles(texture, vertices, vertexCount, indices, indexCount);
    // Drawn again or kept on screen, the texture is in this frame: the cache must keep it.
    if (texture) TextureCache::Global().TouchIfHeld(*texture);
  }
  void DrawText(const TextRun& run) override { frame_.AddText(run); }
  Vec2 MeasureText(const std::string& text, float fontSize, float wrapWidth) override {
    return target_.MeasureText(text, fontSize, wrapWidth);
  }
  void SetClipRect(const RectF* rect) override { frame_.AddClip(rect); }
  /// Compares the frame with the last one and draws it on the target as far as it changed.
  void EndFrame() override;
  void Present() override { target_.Present(); }
  bool ReadPixels(PixelBuffer& out) override { return target_.ReadPixels(out); }

 private:
  void ReplayClear(Color clear) override;
  void ReplayTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override {
    if (!clipEmpty_) target_.DrawTriangles(texture, vertices, vertexCount, indices, indexCount);
  }
  void ReplayText(const TextRun& run) override {
    if (!clipEmpty_) target_.DrawText(run);
  }
  void ReplayClip(const RectF* rect) override;

  Renderer& target_;
  FrameRecording frame_, last_;
  bool partialOn_ = true;
  bool partial_ = false;    // the frame being replayed redraws only area_
  RectF area_;              // the area being replayed
  bool clipEmpty_ = false;  // the clip cut down to area_ holds no pixel: draws are left out
  int lastWidth_ = 0, lastHeight_ = 0;
  Stats stats_;
};

}  // namespace lk
