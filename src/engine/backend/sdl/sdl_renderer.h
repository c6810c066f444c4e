#pragma once
// The Renderer on an SDL_Renderer: triangles through our own GL drawer on SDL's "opengl" driver and through
// SDL_RenderGeometry on any other (SDL batches them), textures
// uploaded on first use and kept in the texture's backend slot, text through the TextCache. On a window
// it records each frame and draws it only when it differs from the last one, straight into the window's
// game area (the viewport); an unchanged frame is neither drawn nor presented.
#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/sdl/gl_quads.h"
#include "engine/backend/sdl/sdl_fonts.h"
#include "engine/render/frame_recording.h"
#include "engine/render/renderer.h"

namespace lk::sdl {

class SdlRenderer : public Renderer, private FrameRecording::Sink {
 public:
  /// Draws on the renderer's own output, width x height pixels.
  SdlRenderer(SDL_Renderer* renderer, int width, int height);
  ~SdlRenderer() override;

  /// Draws recorded frames into the window's game area (in output pixels), the rest of the window in the
  /// border colour; the next frame is drawn whatever it holds.
  void SetWindowArea(SDL_Rect area, Color border);
  /// The next frame is drawn and presented even when it equals the last (the window lost its picture).
  void ForceRedraw() { force_ = true; }
  /// Called by Present to show the frame; changed is false when the frame was skipped as unchanged.
  void SetPresenter(std::function<void(bool changed)> present) { present_ = std::move(present); }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void BeginFrame(Color clear) override;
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
  /// Frames drawn and frames skipped as unchanged (window only).
  int DrawnFrames() const { return drawnFrames_; }
  int SkippedFrames() const { return skippedFrames_; }

 private:
  SDL_Texture* Upload(const Texture& texture);
  bool ReadCurrentTarget(PixelBuffer& out);
  void ReplayClear(Color clear) override;
  void ReplayTriangles(void* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
  void ReplayText(const TextRun& run) override;
  void ReplayClip(const RectF* rect) override;
  bool recording() const { return windowArea_.w > 0; }
  GlQuads::Target GlTarget() const;

  SDL_Renderer* renderer_;
  int width_, height_;
  std::unique_ptr<TextCache> text_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // uploads outlive us: they check this first
  std::function<void(bool)> present_;
  int uploads_ = 0;
  SDL_Rect windowArea_{0, 0, 0, 0};  // empty: drawing straight into the target, nothing recorded
  Color border_;
  bool areaFillsWindow_ = false;         // no border to draw: one clear serves
  SDL_Texture* replayTarget_ = nullptr;  // where a replay draws: nullptr for the window
  std::unique_ptr<GlQuads> gl_;          // nullptr: triangles go through SDL_RenderGeometry
  bool clipped_ = false;                 // the clip rectangle set last, which our GL draws apply too
  RectF clip_;
  FrameRecording frame_, last_;
  bool force_ = true;
  bool unchanged_ = false;
  int drawnFrames_ = 0, skippedFrames_ = 0;
  bool software_ = false;  // SDL's software rasteriser: large tilted triangles are cut before drawing
  std::vector<Vertex> splitVertices_;
  std::vector<int> splitIndices_;
};

}  // namespace lk::sdl
