#pragma once
// The Renderer on an SDL_Renderer: triangles through our own GL drawer on SDL's "opengl" driver and through
// SDL_RenderGeometry on any other (SDL batches them), textures uploaded on first use and kept in the
// texture's backend slot, text through the TextCache. On a window it draws straight into the window's game
// area (the viewport) when the window's back buffer keeps its pixels across a present (a one-pixel probe
// after the first frame tells), else into a texture of its own that is copied to the window; either way the
// last frame's pixels are kept, so a frame may redraw only what changed, and an unchanged frame is neither
// drawn nor presented. A window on SDL's "software" driver skips unchanged frames but draws changed ones
// whole; the offscreen surface draws every frame whole.
#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/sdl/gl_quads.h"
#include "engine/backend/sdl/sdl_fonts.h"
#include "engine/render/renderer.h"

namespace lk::sdl {

class SdlRenderer : public Renderer {
 public:
  /// Draws on the renderer's own output, width x height pixels.
  SdlRenderer(SDL_Renderer* renderer, int width, int height);
  ~SdlRenderer() override;

  /// Draws frames into the window's game area (in output pixels), the rest of the window in the border
  /// colour; the next frame is drawn whole.
  void SetWindowArea(SDL_Rect area, Color border);
  /// The next frame is drawn whole and presented even when it equals the last (the window lost its picture).
  void ForceRedraw() { force_ = true; }
  /// Draws a window's frames into a texture copied to the window, whatever the probe finds (tests).
  void SetCopyToWindow(bool on);
  /// Called by Present to show the frame; changed is false when the frame was skipped as unchanged.
  void SetPresenter(std::function<void(bool changed)> present) { present_ = std::move(present); }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void BeginFrame(Color clear) override;
  bool KeepsLastFrame() const override;
  bool PartialFramesMatchWhole() const override;
  void BeginFrameIn(Color clear, const RectF& area) override;
  void SkipFrame() override {
    unchanged_ = true;
    ++skippedFrames_;
  }
  void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount) override;
  void DrawText(const TextRun& run) override;
  Vec2 MeasureText(const std::string& text, float fontSize, float wrapWidth) override;
  void SetClipRect(const RectF* rect) override;
  void EndFrame() override;
  void Present() override;
  bool ReadPixels(PixelBuffer& out) override;

  TextCache& text();
  SDL_Renderer* sdl() const { return renderer_; }
  /// Textures uploaded so far (tests check uploads are cached).
  int Uploads() const { return uploads_; }
  /// True when triangles go through our own GL drawer rather than SDL_RenderGeometry.
  bool DrawsWithGl() const { return gl_ != nullptr; }
  /// The GL drawer (nullptr without one): tests turn its point sprites off and count its draws.
  GlQuads* gl() { return gl_.get(); }
  /// Frames drawn and frames skipped as unchanged.
  int DrawnFrames() const { return drawnFrames_; }
  int SkippedFrames() const { return skippedFrames_; }
  /// True when a window's frames go through a texture of their own (its back buffer does not keep them).
  bool CopiesToWindow() const { return canvas_ != nullptr; }

 private:
  enum class Probe { Pending, Marked, Done };
  SDL_Texture* Upload(const Texture& texture);
  bool ReadCurrentTarget(PixelBuffer& out, const SDL_Rect& rect);
  void StartDrawing();
  void MarkProbe();
  void CheckProbe();
  bool ReadOutputPixel(uint32_t* rgba);
  bool window() const { return windowArea_.w > 0; }
  GlQuads::Target GlTarget() const;

  SDL_Renderer* renderer_;
  int width_, height_;
  std::unique_ptr<TextCache> text_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // uploads outlive us: they check this first
  std::function<void(bool)> present_;
  int uploads_ = 0;
  SDL_Rect windowArea_{0, 0, 0, 0};  // empty: drawing straight into the target (offscreen)
  Color border_;
  bool areaFillsWindow_ = false;   // no border to draw: one clear serves
  SDL_Texture* canvas_ = nullptr;  // a window's frames when its back buffer does not keep them
  bool copyToWindow_ = false;      // use canvas_ whatever the probe finds
  bool lost_ = false;              // no way to keep the last frame: every frame is drawn whole
  Probe probe_ = Probe::Pending;
  uint32_t marker_ = 0;          // the pixel the probe left at the output's corner
  bool drawn_ = false;           // a whole frame was drawn since the target was (re)made
  std::unique_ptr<GlQuads> gl_;  // nullptr: triangles go through SDL_RenderGeometry
  bool clipped_ = false;         // the clip rectangle set last, which our GL draws apply too
  RectF clip_;
  bool force_ = true;
  bool unchanged_ = false;
  int drawnFrames_ = 0, skippedFrames_ = 0;
  bool software_ = false;  // SDL's software rasteriser: large tilted triangles are cut before drawing
  std::vector<Vertex> splitVertices_;
  std::vector<int> splitIndices_;
};

}  // namespace lk::sdl
