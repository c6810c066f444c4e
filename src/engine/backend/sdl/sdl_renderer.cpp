#include "engine/backend/sdl/sdl_renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/backend/sdl/triangle_split.h"
#include "engine/platform/load_timing.h"
#include "engine/platform/log.h"
#include "engine/render/art_scale.h"
#include "engine/render/texture_cache.h"

namespace lk::sdl {

// Vertices go to SDL as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// What a texture keeps of its upload: the SDL texture, whose renderer, the pixels' version and set.
struct UploadedTexture {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  uint32_t version = 0;
  int set = 0;
  std::weak_ptr<bool> alive;
  ~UploadedTexture() {
    // SDL frees a renderer's textures with it; only free ours while it lives.
    if (texture && !alive.expired()) SDL_DestroyTexture(texture);
  }
};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  software_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
  gl_ = GlQuads::Create(renderer_);
}

SdlRenderer::~SdlRenderer() {
  gl_.reset();
  text_.reset();
  *alive_ = false;
  alive_.reset();
}

TextCache& SdlRenderer::text() {
  // Fonts are looked up at the first text measured or drawn, not before a first frame that has none.
  if (!text_) text_ = std::make_unique<TextCache>(renderer_, FindFontFaces(DeviceLanguage()));
  return *text_;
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
  clipped_ = false;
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
  // The set follows the game area: a resize past the design size swaps it at the texture's next draw.
  const int set = texture.SetFor(ArtScaleFor(width_, height_));
  SetDrawnArtScale(ArtScaleFor(width_, height_));
  if (ours && cached->version == texture.version && cached->set == set) {
    TextureCache::Global().Touch(texture);
    return cached->texture;
  }
  LoadTimer timer(LoadPhase::Upload);
  if (!texture.EnsurePixels(set)) return nullptr;
  TextureCache::Global().Touch(texture);
  const int w = texture.SetWidth(set), h = texture.SetHeight(set);
  if (ours && cached->set == set) {
    // Same renderer, new pixels: refill the texture we have.
    SDL_UpdateTexture(cached->texture, nullptr, texture.pixels.data(), w * 4);
    cached->version = texture.version;
    texture.ReleasePixels();
    return cached->texture;
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) {
    log::Error(std::string("texture upload failed: ") + SDL_GetError(), log::Channel::Res);
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, texture.pixels.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto upload = std::make_shared<UploadedTexture>();
  upload->renderer = renderer_;
  upload->texture = t;
  upload->version = texture.version;
  upload->set = set;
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

GlQuads::Target SdlRenderer::GlTarget() const {
  if (replayTarget_) return {0, 0, width_, height_, false};  // SDL's target textures keep rows top-down
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (!recording()) return {0, 0, w, h, true};
  return {windowArea_.x, h - windowArea_.y - windowArea_.h, windowArea_.w, windowArea_.h, true};
}

void SdlRenderer::ReplayTriangles(void* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount) {
  auto* t = static_cast<SDL_Texture*>(texture);
  if (gl_ &&
      gl_->Draw(t, vertices, vertexCount, indices, indexCount, GlTarget(), clipped_ ? &clip_ : nullptr))
    return;
  int texW = 0, texH = 0;
  if (t && software_ && SDL_QueryTexture(t, nullptr, nullptr, &texW, &texH) == 0 &&
      SplitLargeTiltedTriangles(vertices, indices, indexCount, SafeTriangleArea(std::max(texW, texH)),
                                splitVertices_, splitIndices_)) {
    vertices = splitVertices_.data();
    vertexCount = static_cast<int>(splitVertices_.size());
    indices = splitIndices_.data();
    indexCount = static_cast<int>(splitIndices_.size());
  }
  SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                     indexCount);
}

void SdlRenderer::DrawText(const TextRun& run) {
  if (recording())
    frame_.AddText(run);
  else
    ReplayText(run);
}

void SdlRenderer::ReplayText(const TextRun& run) {
  text().Draw(run);
}

Vec2 SdlRenderer::MeasureText(const std::string& text, float fontSize, float wrapWidth) {
  return this->text().Measure(text, fontSize, wrapWidth);
}

void SdlRenderer::SetClipRect(const RectF* rect) {
  if (recording())
    frame_.AddClip(rect);
  else
    ReplayClip(rect);
}

void SdlRenderer::ReplayClip(const RectF* rect) {
  clipped_ = rect != nullptr;
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  clip_ = *rect;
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
