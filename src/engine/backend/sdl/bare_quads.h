#pragma once
// Square quads of one atlas moved in plain arrays and drawn with one SDL_RenderGeometry call per frame,
// skipping the engine: the floor the engine's sprite path is measured against.
#include <memory>
#include <vector>

namespace lk {

class SdlDisplay;
class Texture;

/// Where one quad starts: its top-left corner and velocity in pixels, and its cell of the atlas.
struct BareQuad {
  float x = 0, y = 0;
  float vx = 0, vy = 0;
  int cell = 0;
};

class BareQuads {
 public:
  /// Uploads the atlas (square cells of cellSize pixels, row by row) and takes the quads' start.
  BareQuads(SdlDisplay& display, const Texture& atlas, int cellSize, std::vector<BareQuad> quads);
  ~BareQuads();
  BareQuads(const BareQuads&) = delete;
  BareQuads& operator=(const BareQuads&) = delete;
  /// Moves the quads by dt seconds (bouncing off the edges), draws and shows them; returns the milliseconds.
  double Step(float dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lk
