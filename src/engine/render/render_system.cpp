/*
 * Builds each frame from a scene's sprites, the layers of the added sources and the toast.
 * DrawFrame collects layers and sprites into one sorted list, draws it through a shared QuadBatch,
 * then adds the overlays. The batch writes to redraw_, which records the calls and passes on what
 * changed when its EndFrame runs. The list of sprite renderers is cached between frames and
 * rebuilt when the scene or the hierarchy version changes. EndFrame comes after Draw and presents
 * the result.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <memory>

#include "engine/object/hierarchy_version.h"
#include "engine/object/scene.h"
#include "engine/render/camera.h"
#include "engine/render/quad_batch.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"

namespace lk {

namespace {

// z is compared only within one kind, so the 0 given to layers never competes with a sprite's
// depth. The index settles the remaining ties, which std::sort would otherwise leave in no fixed
// order.
bool ItemBefore(const auto& a, const auto& b) {
  if (a.order != b.order) return a.order < b.order;
  if (a.kind != b.kind) return a.kind < b.kind;
  if (a.z != b.z) return a.z > b.z;  // farther first
  return a.index < b.index;
}

template <class Fn>
void VisitActive(GameObject* go, Fn& fn) {
  // An inactive object cuts off its whole subtree. Parents are visited before their children,
  // which gives the hierarchy order used for ties.
  if (!go->activeInHierarchy()) return;
  fn(go);
  for (Transform* child : go->transform()->children()) VisitActive(child->gameObject(), fn);
}

}  // namespace

RenderSystem::RenderSystem(Renderer& renderer) : renderer_(renderer), redraw_(renderer) {}
// Defined here because the header only forward-declares QuadBatch, and destroying the unique_ptr
// needs the full type. batch_ is declared after redraw_ and so dies first, while its final Flush
// still has a target.
RenderSystem::~RenderSystem() = default;

void RenderSystem::AddLayerSource(std::unique_ptr<LayerSource> source) {
  if (source) sources_.push_back(std::move(source));
}

void RenderSystem::CollectLayers(const Scene& scene, Vec2 screen) {
  layers_.clear();
  for (const auto& source : sources_) {
    const std::vector<LayerPlace> places = source->Collect(scene, screen);
    // The index refers to the source's latest Collect, so a layer must be drawn before that source
    // collects again.
    for (size_t i = 0; i < places.size(); ++i) layers_.push_back({source.get(), i, places[i]});
  }
}

void RenderSystem::FindRenderers(const Scene& scene) {
  renderers_.clear();
  const TypeInfo* srType = TypeRegistry::Global().Of<SpriteRenderer>();
  auto visit = [&](GameObject* go) {
    for (const auto& c : go->components()) {
      // Exact type first: the common case needs no cast through the hierarchy.
      const TypeInfo* t = c->Type();
      // A derived renderer fails the exact comparison and is then accepted by IsA.
      if (t != srType && !(t && t->IsA(srType))) continue;
      auto* sr = static_cast<const SpriteRenderer*>(c.get());
      if (sr->enabled() && !sr->IsDestroying()) renderers_.push_back(sr);
    }
  };
  for (GameObject* root : scene.roots()) VisitActive(root, visit);
  // Scene and version together are the key under which the cached raw pointers may be reused.
  renderersScene_ = &scene;
  renderersVersion_ = HierarchyVersion();
}

void RenderSystem::CollectSprites(const Scene& scene) {
  if (renderersScene_ != &scene || renderersVersion_ != HierarchyVersion()) FindRenderers(scene);
  int index = 0;
  for (const SpriteRenderer* sr : renderers_) {
    // A picture and the enabled flag may change without the hierarchy changing.
    if (!sr->sprite || !sr->enabled() || sr->IsDestroying()) continue;
    items_.push_back({sr->sortingOrder, 0, sr->transform()->position().z, index++, sr});
  }
}

void RenderSystem::DrawSprite(QuadBatch& batch, const SpriteRenderer& sr, Vec2 camPos, float ppu,
                              Vec2 screen) {
  const Sprite& s = *sr.sprite;
  const Texture* tex = s.texture.get();
  // Also keeps the texture coordinate divisions below from dividing by zero.
  if (!tex || tex->width <= 0 || tex->height <= 0) return;
  const Color col = sr.FinalColor();
  if (col.a <= 0) return;
  Vec2 w[4];
  if (!sr.WorldCorners(w)) return;
  Vec2 p[4];
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (int i = 0; i < 4; ++i) {
    // The camera's position lands in the middle of the screen and y turns downward. On an 800 x
    // 600 screen at 100 pixels per unit, a point one unit right of and above the camera lands at
    // (500, 200).
    p[i] = {(w[i].x - camPos.x) * ppu + screen.x * 0.5f, screen.y * 0.5f - (w[i].y - camPos.y) * ppu};
    minX = std::min(minX, p[i].x), maxX = std::max(maxX, p[i].x);
    minY = std::min(minY, p[i].y), maxY = std::max(maxY, p[i].y);
  }
  // Tests the bounding box, so a rotated sprite near a corner may pass without showing a pixel.
  if (maxX < 0 || maxY < 0 || minX > screen.x || minY > screen.y) return;  // off screen
  // Snapping wants the top-left corner first, while WorldCorners starts at the bottom-left, hence
  // the reversed order.
  SnapAxisAligned(p[3], p[2], p[1], p[0]);
  const float u0 = static_cast<float>(s.rect.x) / tex->width,
              u1 = static_cast<float>(s.rect.x + s.rect.w) / tex->width;
  const float v0 = static_cast<float>(s.rect.y) / tex->height;
  const float v1 = static_cast<float>(s.rect.y + s.rect.h) / tex->height;
  const uint8_t r = ColorByte(col.r), g = ColorByte(col.g), b = ColorByte(col.b), a = ColorByte(col.a);
  // Corners come bottom-left, bottom-right, top-right, top-left; texture rows run top-down.
  batch.AddQuad(tex, Vertex{p[3].x, p[3].y, r, g, b, a, u0, v0}, Vertex{p[2].x, p[2].y, r, g, b, a, u1, v0},
                Vertex{p[1].x, p[1].y, r, g, b, a, u1, v1}, Vertex{p[0].x, p[0].y, r, g, b, a, u0, v1});
  ++stats_.sprites;
}

void RenderSystem::DrawLayer(QuadBatch& batch, const Layer& layer, float screenHeight) {
  stats_.uiElements += layer.source->Draw(layer.index, batch, screenHeight);
}

void RenderSystem::Draw(Scene& scene) {
  // Only this path advances the toast; calling DrawFrame directly leaves its time alone.
  toast_.Update(scene.clock().unscaledDeltaTime());
  DrawFrame(scene);
}

void RenderSystem::DrawFrame(Scene& scene) {
  stats_ = {};
  const Vec2 screen = ScreenSize();
  const Camera* cam = Camera::Main(&scene);
  redraw_.BeginFrame(cam ? cam->backgroundColor : Color{0, 0, 0, 1});
  CollectLayers(scene, screen);
  stats_.layers = static_cast<int>(layers_.size());
  // Bound to redraw_, not renderer_: drawing straight to the renderer would bypass the recording.
  if (!batch_) batch_ = std::make_unique<QuadBatch>(redraw_);
  QuadBatch& batch = *batch_;
  {
    items_.clear();
    if (cam) {
      CollectSprites(scene);
      int n = 0;
      // The items point into layers_, which must not change until they are drawn. n keeps layers
      // of equal order as collected.
      for (const Layer& l : layers_)
        if (!l.place.overlay) items_.push_back({l.place.sortingOrder, 1, 0, n++, &l});
      // Scenes rarely change order from one frame to the next; checking is cheaper than sorting.
      if (!std::is_sorted(items_.begin(), items_.end(), ItemBefore<Item, Item>))
        std::sort(items_.begin(), items_.end(), ItemBefore<Item, Item>);
      const Vec2 camPos = cam->transform()->position().XY();
      const float ppu = 1 / cam->UnitsPerPixel(screen);
      for (const Item& it : items_) {
        if (it.kind == 0)
          DrawSprite(batch, *static_cast<const SpriteRenderer*>(it.what), camPos, ppu, screen);
        else
          DrawLayer(batch, *static_cast<const Layer*>(it.what), screen.y);
      }
    }
    // Without a camera the sorted pass is skipped, so camera layers are drawn here too, in
    // collection order.
    for (const Layer& l : layers_)
      if (l.place.overlay || !cam) DrawLayer(batch, l, screen.y);
    toast_.Draw(batch, screen);
    // Must precede redraw_.EndFrame, or the quads still gathered would miss this frame's
    // recording.
    batch.Flush();
  }
  redraw_.EndFrame();
}

void RenderSystem::EndFrame(Scene&) {
  if (present_) renderer_.Present();
  // Runs even when presenting is turned off, so the cache still sees each frame end.
  TextureCache::Global().EndFrame();
}

}  // namespace lk
