#include "engine/backend/sdl/sdl_renderer.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/platform/load_timing.h"
#include "engine/platform/log.h"
#include "engine/render/texture_cache.h"

namespace lk::sdl {

// Vertices go to SDL as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// What a texture keeps of its upload: the SDL texture, whose renderer, and the pixels' version.
struct UploadedTexture {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  uint32_t version = 0;
  std::weak_ptr<bool> alive;
  ~UploadedTexture() {
    // SDL frees a renderer's textures with it; only free ours while it lives.
    if (texture && !alive.expired()) SDL_DestroyTexture(texture);
  }
};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
  text_ = std::make_unique<TextCache>(renderer_, FindFontFaces(DeviceLanguage()));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  text_.reset();
  *alive_ = false;
  alive_.reset();
}

void SdlRenderer::SetWindowArea(SDL_Rect area, Color border) {
  width_ = area.w;
  height_ = area.h;
  windowArea_ = area;
  border_ = border;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  areaFillsWindow_ = area.x == 0 && area.y == 0 && area.w == w && area.h == h;
  force_ = true;
}

void SdlRenderer::BeginFrame(Color clear) {
  if (recording()) {
    frame_.Begin(clear);
    return;
  }
  ReplayClear(clear);
}

void SdlRenderer::ReplayClear(Color clear) {
  SDL_SetRenderTarget(renderer_, replayTarget_);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color c{ColorByte(clear.r), ColorByte(clear.g), ColorByte(clear.b), 255};
  const bool letterboxed = recording() && !replayTarget_ && !areaFillsWindow_;
  if (!letterboxed) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    return;
  }
  // The whole window in the border colour, then the game area in the clear colour, drawn through its
  // viewport.
  SDL_SetRenderDrawColor(renderer_, ColorByte(border_.r), ColorByte(border_.g), ColorByte(border_.b), 255);
  SDL_RenderClear(renderer_);
  SDL_RenderSetViewport(renderer_, &windowArea_);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(renderer_, nullptr);
}

SDL_Texture* SdlRenderer::Upload(const Texture& texture) {
  auto* cached = static_cast<UploadedTexture*>(texture.backendData.get());
  const bool ours = cached && cached->renderer == renderer_ && !cached->alive.expired();
  if (ours && cached->version == texture.version) {
    TextureCache::Global().Touch(texture);
    return cached->texture;
  }
  LoadTimer timer(LoadPhase::Upload);
  if (!texture.EnsurePixels()) return nullptr;
  TextureCache::Global().Touch(texture);
  if (ours) {
    // Same renderer, new pixels: refill the texture we have.
    SDL_UpdateTexture(cached->texture, nullptr, texture.pixels.data(), texture.width * 4);
    cached->version = texture.version;
    texture.ReleasePixels();
    return cached->texture;
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     texture.width, texture.height);
  if (!t) {
    log::Error(std::string("texture upload failed: ") + SDL_GetError(), log::Channel::Res);
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, texture.pixels.data(), texture.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto upload = std::make_shared<UploadedTexture>();
  upload->renderer = renderer_;
  upload->texture = t;
  upload->version = texture.version;
  upload->alive = alive_;
  texture.backendData = upload;
  ++uploads_;
  // The renderer keeps its own copy; a texture read from a file decodes again if another renderer needs it.
  texture.ReleasePixels();
  return t;
}

void SdlRenderer::DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  SDL_Texture* t = texture ? Upload(*texture) : nullptr;
  if (texture && !t) return;
  if (recording())
    frame_.AddTriangles(t, texture ? texture->version : 0, texture ? texture->backendData : nullptr, vertices,
                        vertexCount, indices, indexCount);
  else
    ReplayTriangles(t, vertices, vertexCount, indices, indexCount);
}

void SdlRenderer::ReplayTriangles(void* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount) {
  SDL_RenderGeometry(renderer_, static_cast<SDL_Texture*>(texture),
                     reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices, indexCount);
}

void SdlRenderer::DrawText(const TextRun& run) {
  if (recording())
    frame_.AddText(run);
  else
    ReplayText(run);
}

void SdlRenderer::ReplayText(const TextRun& run) {
  text_->Draw(run);
}

Vec2 SdlRenderer::MeasureText(const std::string& text, float fontSize, float wrapWidth) {
  return text_->Measure(text, fontSize, wrapWidth);
}

void SdlRenderer::SetClipRect(const RectF* rect) {
  if (recording())
    frame_.AddClip(rect);
  else
    ReplayClip(rect);
}

void SdlRenderer::ReplayClip(const RectF* rect) {
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{static_cast<int>(rect->x), static_cast<int>(rect->y), static_cast<int>(rect->w + 0.5f),
                   static_cast<int>(rect->h + 0.5f)};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::EndFrame() {
  if (recording()) {
    // A frame that draws what the window already shows costs no drawing and no present.
    unchanged_ = !force_ && frame_.SameAs(last_);
    if (unchanged_) {
      ++skippedFrames_;
    } else {
      frame_.Replay(*this);
      force_ = false;
      ++drawnFrames_;
    }
    std::swap(frame_, last_);
  }
  SDL_RenderFlush(renderer_);
}

void SdlRenderer::Present() {
  const bool changed = !unchanged_;
  unchanged_ = false;
  if (present_) present_(changed);
}

bool SdlRenderer::ReadPixels(PixelBuffer& out) {
  if (!recording()) return ReadCurrentTarget(out);
  // The window's back buffer is gone after a present: draw the last frame again into a texture of its own.
  SDL_Texture* copy =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
  if (!copy) {
    log::Error(std::string("reading the frame back failed: ") + SDL_GetError(), log::Channel::General);
    return false;
  }
  replayTarget_ = copy;
  last_.Replay(*this);
  const bool ok = ReadCurrentTarget(out);
  replayTarget_ = nullptr;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(copy);
  return ok;
}

bool SdlRenderer::ReadCurrentTarget(PixelBuffer& out) {
  SDL_RenderFlush(renderer_);
  out.width = width_;
  out.height = height_;
  out.rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  const SDL_Rect all{0, 0, width_, height_};
  const bool ok =
      SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width_ * 4) == 0;
  if (!ok) log::Error(std::string("reading the frame back failed: ") + SDL_GetError(), log::Channel::General);
  return ok;
}

}  // namespace lk::sdl
