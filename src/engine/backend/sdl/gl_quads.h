#pragma once
// Draws the engine's triangles with a GL program of ours inside the context of SDL's "opengl" render
// driver: one streaming vertex buffer that takes the engine's vertices as they are, a static index buffer
// of quads (four vertices, six indices each), point sprites for runs of square sprites on whole pixels (one
// vertex each, the same picture), and shaders that GLSL ES 1.00 takes as well. SDL keeps a cache of the GL
// state it set, so each draw runs after SDL's queue is flushed and puts back every piece of state it
// changes; SDL's own drawing (text, clears, the inspector) goes on unaware of it.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/renderer.h"

namespace lk::sdl {

class GlQuads {
 public:
  /// Where a draw lands: the viewport in GL's window coordinates (origin bottom-left) and whether target
  /// rows run bottom-up (a window) or top-down (SDL's target textures).
  struct Target {
    int x = 0, y = 0, width = 0, height = 0;
    bool flipY = true;
  };

  /// The drawer for the renderer; nullptr (logged when it fails midway) unless the renderer is SDL's
  /// "opengl" driver with shaders and buffers.
  static std::unique_ptr<GlQuads> Create(SDL_Renderer* renderer);
  ~GlQuads();
  GlQuads(const GlQuads&) = delete;
  GlQuads& operator=(const GlQuads&) = delete;

  /// Draws indexed triangles with the SDL texture (nullptr: vertex colours only), clipped to clip (target
  /// pixels, nullptr: none); false when it cannot, so the caller draws them through SDL.
  bool Draw(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
            const Target& target, const RectF* clip);
  /// Draw calls made so far, and those of them that drew quads as point sprites.
  int Draws() const { return draws_; }
  int PointDraws() const { return pointDraws_; }
  /// Turns drawing square quads as point sprites on (the default where the driver has them) or off.
  void SetPointSprites(bool on) { pointsOn_ = on; }

 private:
  struct Gl;
  GlQuads() = default;
  bool Init(SDL_Renderer* renderer);
  struct Program {
    unsigned name = 0;
    int xform = -1;  // the uniform mapping target pixels to clip space
  };
  // One square quad as a point: its centre, colour, texture rectangle (origin and extent along the
  // point's rows and columns) and size in pixels.
  struct PointSprite {
    float x = 0, y = 0;
    uint8_t r = 0, g = 0, b = 0, a = 0;
    float u = 0, v = 0, du = 0, dv = 0;
    float size = 0;
  };
  // Consecutive quads that draw the same way, points or triangles.
  struct Run {
    bool points = false;
    int first = 0, quads = 0;
  };
  unsigned Compile(unsigned kind, const char* source);
  bool Link(const char* vertexSource, const char* fragmentSource, Program& out);
  unsigned TextureName(SDL_Texture* texture);
  bool FindPointRuns(const Vertex* vertices, int vertexCount, const Target& target, const RectF* clip);
  void DrawRuns();
  void DrawChunks(int firstVertex, int vertexCount, const int* indices, int indexCount, bool quads);

  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Gl> gl_;
  Program programs_[3];     // colour only, textured, textured points
  float maxPointSize_ = 0;  // 0: no point sprites
  bool pointsOn_ = true;
  unsigned vertexBuffer_ = 0, quadIndices_ = 0, indexBuffer_ = 0, pointBuffer_ = 0;
  int draws_ = 0, pointDraws_ = 0;
  std::vector<PointSprite> points_;
  std::vector<Run> runs_;
  std::vector<uint16_t> shortIndices_;
};

}  // namespace lk::sdl
