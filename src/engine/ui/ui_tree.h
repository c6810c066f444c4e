#pragma once
// The interface as drawn and hit-tested this frame: canvas layers in sorting order, each with its
// elements in hierarchy order and what the canvas groups above them add up to.
#include <vector>

#include "engine/object/math.h"

namespace lk {

class Scene;
class Canvas;
class Graphic;
class Transform;

struct UiElement {
  Graphic* graphic = nullptr;
  float alpha = 1;
  bool blocksRaycasts = true;
};

struct UiLayer {
  Canvas* canvas = nullptr;  // a root canvas, or a nested one that overrides sorting
  int sortingOrder = 0;
  bool overlay = true;              // drawn over the world; false: sorted with the sprites (camera canvas)
  Affine2D worldToScreen;           // maps the tree's world units to screen pixels
  std::vector<UiElement> elements;  // back to front
};

/// Lays out every root canvas of the scene for the screen (pixels) and lists the layers back to front:
/// camera canvases by sorting order, then overlays by sorting order.
std::vector<UiLayer> CollectUiLayers(const Scene& scene, Vec2 screen);

/// Enabled canvases on active objects of the scene, in the order they were enabled.
std::vector<Canvas*> EnabledCanvases(const Scene& scene);

/// Sibling indices from the scene root down to the object: sorting by it gives hierarchy order.
std::vector<int> HierarchyKey(const Transform* t);

}  // namespace lk
