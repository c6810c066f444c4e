#pragma once
// The Renderer on an SDL_Renderer: triangles through SDL_RenderGeometry (SDL batches them), textures
// uploaded on first use and kept in the texture's backend slot, text through the TextCache.
#include <SDL.h>

#include <functional>
#include <memory>

#include "engine/backend/sdl/sdl_fonts.h"
#include "engine/render/renderer.h"

namespace lk::sdl {

class SdlRenderer : public Renderer {
 public:
  /// Draws on renderer into target (nullptr: the renderer's own output), width x height pixels.
  SdlRenderer(SDL_Renderer* renderer, int width, int height);
  ~SdlRenderer() override;

  /// Points drawing at a new target of a new size (after a window resize).
  void SetTarget(SDL_Texture* target, int width, int height);
  /// Called by Present to show the frame (the window copies the target to the screen).
  void SetPresenter(std::function<void()> present) { present_ = std::move(present); }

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

  TextCache& text() { return *text_; }
  SDL_Renderer* sdl() const { return renderer_; }
  /// Textures uploaded so far (tests check uploads are cached).
  int Uploads() const { return uploads_; }

 private:
  SDL_Texture* Upload(const Texture& texture);

  SDL_Renderer* renderer_;
  SDL_Texture* target_ = nullptr;
  int width_, height_;
  std::unique_ptr<TextCache> text_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // uploads outlive us: they check this first
  std::function<void()> present_;
  int uploads_ = 0;
};

}  // namespace lk::sdl
