/*
 * Measures what the engine's frame costs against a plain loop drawing the same kind of sprites.
 * RunStressScene opens one display, steps a StressScene on it through warmup and measured frames,
 * then does the same with BareQuads. Both sides use the atlas from MakeAtlas and an Lcg with the
 * same seed, so their dots start from the same random sequence. Each StressScene step moves the
 * Bouncer components through the frame loop, then draws and presents, with a clock reading between
 * the two halves.
 */
#include "app/stress_scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/bare_quads.h"
#include "engine/backend/sdl/sdl_display.h"
#include "engine/loop/frame_loop.h"
#include "engine/object/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_layers.h"

namespace lk {

namespace {

constexpr int kCell = 16;  // sprite size in pixels
constexpr int kCells = 4;  // the atlas is 4 x 4 cells

// A 64 x 64 atlas of 16 dots in the game's accent colours, made here so the scene needs no files.
std::shared_ptr<Texture> MakeAtlas() {
  static const uint8_t palette[8][3] = {{0xe4, 0x57, 0x2e}, {0xf3, 0xa7, 0x12}, {0x29, 0x33, 0x5c},
                                        {0x4c, 0x95, 0x6c}, {0xa8, 0x57, 0x7e}, {0x9f, 0xb7, 0xd9},
                                        {0xb9, 0xd3, 0xc2}, {0xe8, 0xc9, 0xa0}};
  auto tex = std::make_shared<Texture>();
  tex->width = tex->height = kCell * kCells;
  // All zero is fully transparent, so pixels skipped below stay invisible around the dots.
  tex->pixels.assign(static_cast<size_t>(tex->width) * tex->height * 4, 0);
  for (int cell = 0; cell < kCells * kCells; ++cell) {
    // Sixteen cells share eight colours, so cell 8 looks like cell 0.
    const uint8_t* c = palette[cell % 8];
    const int ox = (cell % kCells) * kCell, oy = (cell / kCells) * kCell;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        // Distances are taken from pixel centres: x = 0 gives dx = -7.5, and a corner pixel has d
        // of about 10.6, beyond the radius of 8.
        const float dx = x + 0.5f - kCell / 2.0f, dy = y + 0.5f - kCell / 2.0f;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > kCell / 2.0f) continue;
        // Four bytes per pixel, row by row: cell 5 has ox = oy = 16, so its first pixel starts at
        // byte (16 * 64 + 16) * 4 = 4160.
        uint8_t* p = &tex->pixels[(static_cast<size_t>(oy + y) * tex->width + ox + x) * 4];
        const bool rim = d > kCell / 2.0f - 1.5f;  // the dark outline of the art style
        p[0] = rim ? 0x2b : c[0];
        p[1] = rim ? 0x22 : c[1];
        p[2] = rim ? 0x33 : c[2];
        p[3] = 255;
      }
  }
  return tex;
}

// A small deterministic generator, so every run moves the same way.
struct Lcg {
  uint32_t s = 12345;
  float Next() {
    // Unsigned overflow wraps, which is the generator's modulus of 2^32. Dropping the low 8 bits
    // leaves 24, which a float holds exactly, so the result is at least 0 and stays below 1.
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1 << 24);
  }
};

class Bouncer : public Component {
 public:
  Vec2 velocity;
  Vec2 bounds;  // half-extents of the view the centre stays in
  void Update() override {
    Vec3 p = transform()->localPosition();
    const float dt = DeltaTime();
    p.x += velocity.x * dt;
    p.y += velocity.y * dt;
    // The position is clamped as well as the velocity flipped. Otherwise a dot still outside on
    // the next frame would flip again and stick at the edge. A dot exactly on the bound passes the
    // strict test and moves away.
    if (p.x < -bounds.x || p.x > bounds.x)
      velocity.x = -velocity.x, p.x = std::fmax(-bounds.x, std::fmin(bounds.x, p.x));
    if (p.y < -bounds.y || p.y > bounds.y)
      velocity.y = -velocity.y, p.y = std::fmax(-bounds.y, std::fmin(bounds.y, p.y));
    transform()->SetLocalPosition(p);
  }
};

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Takes a copy because nth_element reorders it. An even count gives the upper middle value: 1, 2,
// 3, 4 yields 3.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

}  // namespace

// The scene is declared before the loop, which is constructed with it.
struct StressScene::Impl {
  Scene scene;
  FrameLoop loop{scene};
  Physics2D physics;
  RenderSystem render;
  explicit Impl(Renderer& r) : render(r) { render.AddLayerSource(std::make_unique<CanvasLayers>()); }
};

StressScene::StressScene(SdlDisplay& display, int sprites, int colliders)
    : impl_(std::make_unique<Impl>(display.renderer())) {
  TypeRegistry::Global().Register<Bouncer>("StressBouncer");
  Scene& scene = impl_->scene;
  const float unitsPerPixel = 0.01f;
  // At 540 x 960 pixels the half-extents are 2.7 and 4.8 units. Using half.y as the orthographic
  // size makes 0.01 unit one display pixel.
  const Vec2 half{display.Width() * unitsPerPixel / 2, display.Height() * unitsPerPixel / 2};
  GameObject* camObject = scene.CreateObject("Main Camera");
  camObject->SetTag("MainCamera");
  camObject->transform()->SetPosition({0, 0, -10});
  camObject->AddComponent<Camera>()->orthographicSize = half.y;
  auto atlas = MakeAtlas();
  std::vector<std::shared_ptr<Sprite>> cells;
  for (int i = 0; i < kCells * kCells; ++i) {
    auto s = std::make_shared<Sprite>();
    s->texture = atlas;
    s->rect = {(i % kCells) * kCell, (i / kCells) * kCell, kCell, kCell};
    cells.push_back(s);
  }
  // Half a sprite is taken off each side so that whole dots stay in view: 2.7 becomes 2.62.
  const Vec2 bounds = half - Vec2{kCell * unitsPerPixel / 2, kCell * unitsPerPixel / 2};
  Lcg rng;
  for (int i = 0; i < sprites; ++i) {
    GameObject* go = scene.CreateObject("Dot");
    // A braced list is evaluated left to right, so x always takes the first random number and y
    // the second.
    go->transform()->SetLocalPosition({(rng.Next() * 2 - 1) * bounds.x, (rng.Next() * 2 - 1) * bounds.y, 0});
    go->AddComponent<SpriteRenderer>()->sprite = cells[static_cast<size_t>(i) % cells.size()];
    Bouncer* b = go->AddComponent<Bouncer>();
    // Any direction, at 0.5 to 2 units per second.
    const float angle = rng.Next() * 6.2831853f, speed = 0.5f + rng.Next() * 1.5f;
    b->velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    b->bounds = bounds;
    if (i < colliders) {
      BoxCollider2D* box = go->AddComponent<BoxCollider2D>();
      box->SetSize({kCell * unitsPerPixel, kCell * unitsPerPixel});
      box->SetIsTrigger(true);
    }
  }
  // Without colliders the physics system is not added, so it takes no part in the measured update
  // time.
  if (colliders > 0) impl_->loop.AddSystem(&impl_->physics);
}

StressScene::~StressScene() = default;

// Times are added to the arguments, so the caller must set them to zero first.
void StressScene::Step(double& updateMs, double& drawMs) {
  const auto t0 = std::chrono::steady_clock::now();
  impl_->loop.Step(kStressFrameSeconds);
  const auto t1 = std::chrono::steady_clock::now();
  impl_->render.DrawFrame(impl_->scene);
  impl_->render.renderer().Present();
  const auto t2 = std::chrono::steady_clock::now();
  updateMs += Ms(t1 - t0);
  drawMs += Ms(t2 - t1);
}

std::unique_ptr<BareQuads> MakeBareQuads(SdlDisplay& display, int sprites) {
  Lcg rng;
  std::vector<BareQuad> quads;
  quads.reserve(static_cast<size_t>(sprites > 0 ? sprites : 0));
  for (int i = 0; i < sprites; ++i) {
    BareQuad q;
    q.x = rng.Next() * (display.Width() - kCell);
    q.y = rng.Next() * (display.Height() - kCell);
    // 50 to 200 pixels per second is the scene's speed range at 100 pixels per unit. The random
    // numbers are also drawn in the same order as there: x, y, angle, speed.
    const float angle = rng.Next() * 6.2831853f, speed = 50 + rng.Next() * 150;
    q.vx = std::cos(angle) * speed;
    q.vy = std::sin(angle) * speed;
    q.cell = i % (kCells * kCells);
    quads.push_back(q);
  }
  return std::make_unique<BareQuads>(display, *MakeAtlas(), kCell, std::move(quads));
}

StressResult RunStressScene(const StressOptions& options) {
  StressResult r;
  DisplayOptions d;
  d.offscreen = options.offscreen;
  d.width = options.width;
  d.height = options.height;
  d.vsync = false;
  d.paced = false;
  d.driver = options.driver;
  std::unique_ptr<SdlDisplay> display = SdlDisplay::Open(d, &r.error);
  // ok is still false here, and the reason is in r.error.
  if (!display) return r;
  r.driver = display->DriverName();
  r.width = display->Width();
  r.height = display->Height();
  const int frames = options.frames > 0 ? options.frames : 1;
  const int warmup = options.warmup > 0 ? options.warmup : 0;
  const int sprites = options.sprites < 0 ? 0 : options.sprites;
  {
    // The enclosing block destroys the scene before the bare loop uses the same display.
    StressScene scene(*display, sprites, options.colliders);
    double update = 0, draw = 0;
    std::vector<double> totals;
    // A quit request ends the loop early, so r.frames counts what was really measured and the
    // means divide by that.
    for (int i = 0; i < warmup + frames && !display->QuitRequested(); ++i) {
      display->PumpEvents();
      double u = 0, dr = 0;
      scene.Step(u, dr);
      if (i < warmup) continue;
      update += u;
      draw += dr;
      totals.push_back(u + dr);
      ++r.frames;
    }
    if (r.frames > 0) {
      r.updateMs = update / r.frames;
      r.drawMs = draw / r.frames;
      // A median keeps a few slow frames from shifting the figure, so it need not equal updateMs
      // plus drawMs.
      r.frameMs = Median(std::move(totals));
    }
  }
  if (options.measureBare) {
    std::unique_ptr<BareQuads> bare = MakeBareQuads(*display, sprites);
    std::vector<double> times;
    for (int i = 0; i < warmup + frames; ++i) {
      const double ms = bare->Step(kStressFrameSeconds);
      // The same warmup frames are left out here, so both medians cover settled frames.
      if (i >= warmup) times.push_back(ms);
    }
    r.bareMs = Median(std::move(times));
  }
  r.ok = true;
  return r;
}

}  // namespace lk
