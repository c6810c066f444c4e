// The bare contestant of bench/compare: a window of 540 x 960 drawing N bouncing 16 x 16 dots of a
// 64 x 64 atlas with one SDL_RenderGeometry call a frame, vsync off and no pacing. It uses SDL alone, so
// it shows what the rasteriser and the window cost without any engine.
//   bare_loop SPRITES FRAMES WARMUP   prints "bench: frame-ms M", the median of the frames after the warm-up
//   bare_loop 0 0 0                   an empty window presented until it is closed (idle and memory)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// kCells counts cells per side, so the atlas holds 4 x 4 = 16 cells and is 64 pixels square.
constexpr int kWidth = 540, kHeight = 960, kCell = 16, kCells = 4;

// The same dots as the engine's stress scene: eight colours with a dark rim.
std::vector<uint8_t> MakeAtlas() {
  // Eight colours serve sixteen cells: the cell number modulo 8 picks one, so cells 3 and 11 look
  // the same.
  static const uint8_t palette[8][3] = {{0xe4, 0x57, 0x2e}, {0xf3, 0xa7, 0x12}, {0x29, 0x33, 0x5c},
                                        {0x4c, 0x95, 0x6c}, {0xa8, 0x57, 0x7e}, {0x9f, 0xb7, 0xd9},
                                        {0xb9, 0xd3, 0xc2}, {0xe8, 0xc9, 0xa0}};
  const int side = kCell * kCells;
  std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4, 0);
  for (int cell = 0; cell < kCells * kCells; ++cell) {
    const uint8_t* c = palette[cell % 8];
    const int ox = (cell % kCells) * kCell, oy = (cell / kCells) * kCell;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        // Distances run from the pixel's centre to the cell's centre, which keeps the dot
        // symmetric: x = 0 gives -7.5 and x = 15 gives 7.5. A corner pixel lies about 10.6 away,
        // beyond the radius of 8, and keeps the transparent zeros of the buffer.
        const float dx = x + 0.5f - kCell / 2.0f, dy = y + 0.5f - kCell / 2.0f;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > kCell / 2.0f) continue;
        uint8_t* p = &px[(static_cast<size_t>(oy + y) * side + ox + x) * 4];
        // The rim is the outer 1.5 pixels, so distances above 6.5 and up to 8 take the dark
        // colour.
        const bool rim = d > kCell / 2.0f - 1.5f;
        p[0] = rim ? 0x2b : c[0];
        p[1] = rim ? 0x22 : c[1];
        p[2] = rim ? 0x33 : c[2];
        p[3] = 255;
      }
  }
  return px;
}

struct Dot {
  float x, y, vx, vy;
  int cell;
};

// The seed is fixed, so every run places and moves its dots alike. The 32-bit unsigned product
// wraps by definition, and the sequence relies on that.
struct Lcg {
  uint32_t s = 12345;
  float Next() {
    s = s * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly. The result therefore stays
    // below 1 and cannot round up to it.
    return static_cast<float>(s >> 8) / static_cast<float>(1 << 24);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int sprites = argc > 1 ? std::max(0, std::atoi(argv[1])) : 1000;
  // Unlike the other two arguments this one is not clamped: zero or less means that the loop runs
  // until the window is closed.
  const int frames = argc > 2 ? std::atoi(argv[2]) : 300;
  const int warmup = argc > 3 ? std::max(0, std::atoi(argv[3])) : 30;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  // A failed window leaves the renderer null too, so the single test below covers both calls.
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_loop: %s\n", SDL_GetError());
    return 1;
  }
  const std::vector<uint8_t> atlas = MakeAtlas();
  // RGBA32 names the byte order R, G, B, A on any endianness, which is how MakeAtlas writes its
  // pixels.
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           kCell * kCells, kCell * kCells);
  SDL_UpdateTexture(texture, nullptr, atlas.data(), kCell * kCells * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  Lcg rng;
  std::vector<Dot> dots(static_cast<size_t>(sprites));
  for (int i = 0; i < sprites; ++i) {
    Dot& d = dots[static_cast<size_t>(i)];
    // Subtracting the cell size keeps the whole dot inside: x starts between 0 and 524.
    d.x = rng.Next() * (kWidth - kCell);
    d.y = rng.Next() * (kHeight - kCell);
    const float angle = rng.Next() * 6.2831853f, speed = 50 + rng.Next() * 150;
    d.vx = std::cos(angle) * speed;
    d.vy = std::sin(angle) * speed;
    d.cell = i % (kCells * kCells);
  }
  std::vector<SDL_Vertex> vertices(dots.size() * 4);
  std::vector<int> indices;
  indices.reserve(dots.size() * 6);
  // The corners move but their order does not, so the indices are built once. Dot 1 owns vertices
  // 4 to 7 and gets 4, 5, 6 and 4, 6, 7.
  for (size_t i = 0; i < dots.size(); ++i)
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<int>(i) * 4 + k);
  using Clock = std::chrono::steady_clock;
  std::vector<double> times;
  auto last = Clock::now();
  // The step is fixed and ignores the measured time, so a slow machine moves the dots through the
  // same positions as a fast one.
  const float dt = 1.0f / 60, size = kCell, cellUv = 1.0f / kCells;
  const float maxX = kWidth - kCell, maxY = kHeight - kCell;
  bool quit = false;
  for (int frame = 0; !quit && (frames <= 0 || frame < warmup + frames); ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    for (size_t i = 0; i < dots.size(); ++i) {
      Dot& d = dots[i];
      d.x += d.vx * dt;
      d.y += d.vy * dt;
      // The clamp goes with the flip: a dot left outside could flip again on the next frame and
      // stick to the edge. At x = 523 and 180 pixels a second, the step reaches 526, is set back
      // to 524, and the next one gives 521.
      if (d.x < 0 || d.x > maxX) d.vx = -d.vx, d.x = std::fmax(0.0f, std::fmin(maxX, d.x));
      if (d.y < 0 || d.y > maxY) d.vy = -d.vy, d.y = std::fmax(0.0f, std::fmin(maxY, d.y));
      // Cell 6 is column 2 of row 1, so its corner is u = 0.5, v = 0.25.
      const float u0 = (d.cell % kCells) * cellUv, v0 = (d.cell / kCells) * cellUv;
      const SDL_Color white{255, 255, 255, 255};
      SDL_Vertex* v = &vertices[i * 4];
      v[0] = {{d.x, d.y}, white, {u0, v0}};
      v[1] = {{d.x + size, d.y}, white, {u0 + cellUv, v0}};
      v[2] = {{d.x + size, d.y + size}, white, {u0 + cellUv, v0 + cellUv}};
      v[3] = {{d.x, d.y + size}, white, {u0, v0 + cellUv}};
    }
    SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
    SDL_RenderClear(renderer);
    if (!dots.empty())
      SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                         indices.data(), static_cast<int>(indices.size()));
    SDL_RenderPresent(renderer);
    const auto now = Clock::now();
    // The interval runs from the end of one present to the end of the next, so event polling and
    // moving the dots count as well. Warm-up frames still update the last time, which keeps them
    // out of the first sample.
    if (frame >= warmup) times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  if (!times.empty()) {
    // Only the middle element has to be in its place, so a full sort is not needed. With an even
    // count this is the upper of the two middle values: index 150 of 300.
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    std::printf("bench: frame-ms %.3f\n", times[times.size() / 2]);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
