/*
 * Times how long SDL alone takes to move, draw and present a set of textured squares. The
 * constructor uploads the atlas and builds the index list once, as it depends just on the number
 * of quads. Step then rewrites the vertices from the new positions and submits them in one
 * geometry call. The display is borrowed and must outlive this object, whose texture belongs to
 * the display's renderer.
 */
#include "engine/backend/sdl/bare_quads.h"

#include <SDL.h>

#include <chrono>
#include <cmath>

#include "engine/backend/sdl/sdl_display.h"
#include "engine/render/texture.h"

namespace lk {

struct BareQuads::Impl {
  SdlDisplay* display = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  int cellSize = 1, cells = 1;  // cells per atlas row
  std::vector<BareQuad> quads;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  ~Impl() {
    if (texture) SDL_DestroyTexture(texture);
  }
};

BareQuads::BareQuads(SdlDisplay& display, const Texture& atlas, int cellSize, std::vector<BareQuad> quads)
    : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.display = &display;
  m.renderer = static_cast<SDL_Renderer*>(display.NativeRenderer());
  // The size is read once, so the edges the quads bounce off do not follow a later resize.
  m.width = display.Width();
  m.height = display.Height();
  m.cellSize = cellSize > 0 ? cellSize : 1;
  // Kept at 1 or more because Step divides by it. An atlas 256 wide with cells of 64 has 4 per
  // row.
  m.cells = atlas.width / m.cellSize > 0 ? atlas.width / m.cellSize : 1;
  m.texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, atlas.width,
                                atlas.height);
  // The last argument is the length of a row in bytes, at 4 bytes per RGBA pixel.
  SDL_UpdateTexture(m.texture, nullptr, atlas.pixels.data(), atlas.width * 4);
  SDL_SetTextureBlendMode(m.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(m.texture, SDL_ScaleModeLinear);  // as the engine uploads textures
  m.quads = std::move(quads);
  for (size_t i = 0; i < m.quads.size(); ++i) {
    const int base = static_cast<int>(i) * 4;
    // Two triangles share corners 0 and 2; the second quad gets 4 5 6 4 6 7.
    for (int k : {0, 1, 2, 0, 2, 3}) m.indices.push_back(base + k);
  }
  m.vertices.resize(m.quads.size() * 4);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
BareQuads::~BareQuads() = default;

double BareQuads::Step(float dt) {
  Impl& m = *impl_;
  const auto t0 = std::chrono::steady_clock::now();
  const float size = static_cast<float>(m.cellSize);
  // Positions are top-left corners, so a 32-pixel quad in an 800-pixel width may go up to 768.
  const float maxX = static_cast<float>(m.width - m.cellSize),
              maxY = static_cast<float>(m.height - m.cellSize);
  const float cellUv = 1.0f / m.cells;
  for (size_t i = 0; i < m.quads.size(); ++i) {
    BareQuad& q = m.quads[i];
    q.x += q.vx * dt;
    q.y += q.vy * dt;
    // The position is clamped as the velocity flips; a quad left outside could flip again on the
    // next step and stick to the edge.
    if (q.x < 0 || q.x > maxX) q.vx = -q.vx, q.x = std::fmax(0.0f, std::fmin(maxX, q.x));
    if (q.y < 0 || q.y > maxY) q.vy = -q.vy, q.y = std::fmax(0.0f, std::fmin(maxY, q.y));
    // With 4 cells per row, cell 6 is column 2 of row 1, so u0 is 0.5 and v0 is 0.25. The same
    // cell fraction serves both axes, which requires a square atlas.
    const float u0 = (q.cell % m.cells) * cellUv, v0 = (q.cell / m.cells) * cellUv;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Vertex* v = &m.vertices[i * 4];
    const float x0 = q.x, y0 = q.y, x1 = x0 + size, y1 = y0 + size;
    v[0] = {{x0, y0}, white, {u0, v0}};
    v[1] = {{x1, y0}, white, {u0 + cellUv, v0}};
    v[2] = {{x1, y1}, white, {u0 + cellUv, v0 + cellUv}};
    v[3] = {{x0, y1}, white, {u0, v0 + cellUv}};
  }
  SDL_SetRenderDrawColor(m.renderer, 48, 77, 120, 255);
  SDL_RenderClear(m.renderer);
  if (!m.quads.empty())
    SDL_RenderGeometry(m.renderer, m.texture, m.vertices.data(), static_cast<int>(m.vertices.size()),
                       m.indices.data(), static_cast<int>(m.indices.size()));
  // SDL queues render commands; flushing makes it issue them to the driver within the measured
  // time.
  SDL_RenderFlush(m.renderer);
  m.display->renderer().Present();  // a window shows the frame, as the engine's loop does
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace lk
