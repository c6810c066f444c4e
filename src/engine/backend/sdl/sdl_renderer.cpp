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
  if (canvas_) SDL_DestroyTexture(canvas_);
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
  // A new size is a new back buffer (or canvas): whether it keeps its pixels is asked again.
  if (canvas_) SDL_DestroyTexture(canvas_);
  canvas_ = nullptr;
  probe_ = Probe::Pending;
  drawn_ = false;
  force_ = true;
}

void SdlRenderer::SetCopyToWindow(bool on) {
  copyToWindow_ = on;
  if (window()) SetWindowArea(windowArea_, border_);
}

bool SdlRenderer::KeepsLastFrame() const {
  // The offscreen surface draws every frame whole, skipped or not, as headless runs always did.
  if (force_ || !drawn_ || lost_ || !window()) return false;
  return canvas_ || probe_ == Probe::Done;
}

bool SdlRenderer::PartialFramesMatchWhole() const {
  // SDL's software renderer copies axis-aligned quads by scaled blits, whose sampling shifts where a clip
  // cuts them.
  return !software_;
}

void SdlRenderer::StartDrawing() {
  unchanged_ = false;
  if (window() && copyToWindow_ && !canvas_) {
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (canvas_) {
      SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    } else {
      // Without a kept picture every frame is drawn whole.
      log::Error(std::string("cannot make the frame texture: ") + SDL_GetError(), log::Channel::General);
      copyToWindow_ = false;
      lost_ = true;
    }
    probe_ = Probe::Done;
  }
  SDL_SetRenderTarget(renderer_, canvas_);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipped_ = false;
}

void SdlRenderer::BeginFrame(Color clear) {
  StartDrawing();
  const SDL_Color c{ColorByte(clear.r), ColorByte(clear.g), ColorByte(clear.b), 255};
  const bool letterboxed = window() && !canvas_ && !areaFillsWindow_;
  if (!letterboxed) {
    if (window() && !canvas_) SDL_RenderSetViewport(renderer_, &windowArea_);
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

void SdlRenderer::BeginFrameIn(Color clear, const RectF& area) {
  if (!KeepsLastFrame()) {
    Renderer::BeginFrameIn(clear, area);
    return;
  }
  StartDrawing();
  if (window() && !canvas_) SDL_RenderSetViewport(renderer_, &windowArea_);
  const SDL_Rect r{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w),
                   static_cast<int>(area.h)};
  SDL_RenderSetClipRect(renderer_, &r);
  clipped_ = true;  // our GL draws scissor the area too
  clip_ = area;
  SDL_SetRenderDrawColor(renderer_, ColorByte(clear.r), ColorByte(clear.g), ColorByte(clear.b), 255);
  SDL_RenderFillRect(renderer_, &r);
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

GlQuads::Target SdlRenderer::GlTarget() const {
  if (canvas_) return {0, 0, width_, height_, false};  // SDL's target textures keep rows top-down
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (!window()) return {0, 0, w, h, true};
  return {windowArea_.x, h - windowArea_.y - windowArea_.h, windowArea_.w, windowArea_.h, true};
}

void SdlRenderer::DrawText(const TextRun& run) {
  text().Draw(run);
}

Vec2 SdlRenderer::MeasureText(const std::string& text, float fontSize, float wrapWidth) {
  return this->text().Measure(text, fontSize, wrapWidth);
}

void SdlRenderer::SetClipRect(const RectF* rect) {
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
  if (window() && !canvas_ && probe_ == Probe::Pending) MarkProbe();
  SDL_RenderFlush(renderer_);
  drawn_ = true;
  force_ = false;
  ++drawnFrames_;
}

bool SdlRenderer::ReadOutputPixel(uint32_t* rgba) {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Rect corner{0, 0, 1, 1};
  return SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_RGBA32, rgba, 4) == 0;
}

void SdlRenderer::MarkProbe() {
  // One bit of one pixel changed: invisible, and no buffer but the one just drawn holds it.
  uint32_t px = 0;
  if (!ReadOutputPixel(&px)) {
    probe_ = Probe::Done;
    copyToWindow_ = true;
    return;
  }
  marker_ = px ^ 1u;  // the lowest bit of red (RGBA32 is bytes in memory order)
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&marker_);
  SDL_SetRenderDrawColor(renderer_, b[0], b[1], b[2], 255);
  SDL_RenderDrawPoint(renderer_, 0, 0);
  probe_ = Probe::Marked;
}

void SdlRenderer::CheckProbe() {
  uint32_t px = 0;
  const bool kept = ReadOutputPixel(&px) && (px | 0xff000000u) == (marker_ | 0xff000000u);
  if (!kept) copyToWindow_ = true;  // the next frame starts the texture
  probe_ = Probe::Done;
  force_ = true;  // the marked pixel, or the lost picture, is drawn over whole
}

void SdlRenderer::Present() {
  const bool changed = !unchanged_;
  unchanged_ = false;
  if (changed && canvas_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!areaFillsWindow_) {
      SDL_SetRenderDrawColor(renderer_, ColorByte(border_.r), ColorByte(border_.g), ColorByte(border_.b),
                             255);
      SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, canvas_, nullptr, &windowArea_);
  }
  if (present_) present_(changed);
  if (changed && probe_ == Probe::Marked) CheckProbe();
}

bool SdlRenderer::ReadPixels(PixelBuffer& out) {
  // SDL reads inside the viewport only, in the target's own coordinates: the game area is read with none.
  SDL_SetRenderTarget(renderer_, canvas_);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  const bool inWindow = window() && !canvas_;
  return ReadCurrentTarget(out, inWindow ? windowArea_ : SDL_Rect{0, 0, width_, height_});
}

bool SdlRenderer::ReadCurrentTarget(PixelBuffer& out, const SDL_Rect& rect) {
  SDL_RenderFlush(renderer_);
  out.width = width_;
  out.height = height_;
  out.rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  const bool ok =
      SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width_ * 4) == 0;
  if (!ok) log::Error(std::string("reading the frame back failed: ") + SDL_GetError(), log::Channel::General);
  return ok;
}

}  // namespace lk::sdl
