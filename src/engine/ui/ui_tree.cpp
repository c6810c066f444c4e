/*
 * Gathers the visible graphics of a scene into sorted layers, one per root canvas and one per
 * nested canvas with its own sorting order. Canvases enter a shared list through RegisterCanvas;
 * CollectUiLayers picks the roots from it, lays each out and walks its objects depth first,
 * passing group state and current layer down. The finished layers are then put in order.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/object/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace lk {

namespace {

// state and layer are passed by value, so what a group or nested canvas changes reaches its own
// subtree but not its siblings. The layer is an index because push_back may move the vector's
// storage.
void Visit(GameObject* go, GroupState state, size_t layer, std::vector<UiLayer>& layers, const Canvas* root) {
  if (!go->activeInHierarchy()) return;
  const auto& comps = go->components();
  // Settles layer, group state and position before any graphic is recorded, so the order of
  // components on the object does not matter.
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->IsDestroying() || !c->enabled()) continue;
    if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas != root && canvas->overrideSorting) {
      // Copied from the enclosing layer to inherit its overlay flag and screen mapping; the
      // elements gathered so far stay with that layer.
      UiLayer nested = layers[layer];
      nested.canvas = canvas;
      nested.sortingOrder = canvas->sortingOrder;
      nested.elements.clear();
      layers.push_back(std::move(nested));
      layer = layers.size() - 1;
    } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
      state = Combine(state, *group);
    } else if (auto* rt = dynamic_cast<RectTransform*>(c)) {
      rt->Apply();
    }
  }
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->IsDestroying() || !c->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c))
      layers[layer].elements.push_back({g, state.alpha, state.blocksRaycasts});
  }
  // Children come after their parent's graphics, in sibling order.
  for (Transform* child : go->transform()->children()) Visit(child->gameObject(), state, layer, layers, root);
}

std::vector<Canvas*>& CanvasList() {
  static std::vector<Canvas*> list;
  return list;
}

}  // namespace

// Indices from the root down, such as {2, 0, 3} for the fourth child of the first child of the
// third root. Compared as vectors, a parent {2, 0} sorts before its child.
std::vector<int> HierarchyKey(const Transform* t) {
  std::vector<int> key;
  for (; t; t = t->parent()) {
    if (t->parent()) {
      key.push_back(t->GetSiblingIndex());
    } else {
      const Scene* s = t->gameObject()->scene();
      int index = 0;
      if (s) {
        const auto& roots = s->roots();
        index = static_cast<int>(std::find(roots.begin(), roots.end(), t->gameObject()) - roots.begin());
      }
      key.push_back(index);
    }
  }
  std::reverse(key.begin(), key.end());
  return key;
}

std::vector<Canvas*> EnabledCanvases(const Scene& scene) {
  std::vector<Canvas*> out;
  // The list spans all scenes, hence the scene check.
  for (Canvas* c : CanvasList())
    if (!c->IsDestroying() && c->scene() == &scene && c->IsActiveAndEnabled()) out.push_back(c);
  return out;
}

void RegisterCanvas(Canvas* c, bool enabled) {
  auto& list = CanvasList();
  // Removing first keeps a canvas from being listed twice when it is enabled again.
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
  if (enabled) list.push_back(c);
}

std::vector<UiLayer> CollectUiLayers(const Scene& scene, Vec2 screen) {
  struct Root {
    Canvas* canvas;
    std::vector<int> key;
  };
  std::vector<Root> roots;
  // Nested canvases are left out here, since Visit reaches them through their root.
  for (Canvas* c : EnabledCanvases(scene))
    if (c->IsRootCanvas()) roots.push_back({c, HierarchyKey(c->transform())});
  std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder)
      return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.key < b.key;
  });
  std::vector<UiLayer> layers;
  for (const Root& r : roots) {
    // Must precede Visit, where rectangles are placed using the root's size.
    r.canvas->LayoutRoot(screen);
    UiLayer layer;
    layer.canvas = r.canvas;
    layer.sortingOrder = r.canvas->sortingOrder;
    layer.overlay = r.canvas->EventCamera() == nullptr;
    layer.worldToScreen = r.canvas->WorldToScreen(screen);
    layers.push_back(std::move(layer));
    Visit(r.canvas->gameObject(), GroupState{}, layers.size() - 1, layers, r.canvas);
  }
  // Nested canvases with their own order move to their place; equal orders keep hierarchy order.
  std::stable_sort(layers.begin(), layers.end(), [](const UiLayer& a, const UiLayer& b) {
    // Camera layers sort before overlay ones, whatever their sorting orders.
    if (a.overlay != b.overlay) return b.overlay;
    return a.sortingOrder < b.sortingOrder;
  });
  return layers;
}

}  // namespace lk
