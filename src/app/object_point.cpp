/*
 * Turns what a script names, be it canvas coordinates, an inventory slot or an object, into a
 * screen point. Coordinates are scaled directly; a slot or name is first resolved to an object,
 * whose centre is then projected through its canvas or the main camera. Failures return no point
 * and set the error text.
 */
#include "app/object_point.h"

#include <cmath>
#include <limits>

#include "app/play_script.h"
#include "engine/object/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/inventory/item_inventory_tab.h"
#include "game/inventory/slot.h"

namespace lk::app {
namespace {
// The fixed canvas size that script coordinates refer to, whatever the real screen size.
constexpr float kCanvasW = 640, kCanvasH = 1136;

// Values beyond the range of float are refused before the cast, where converting them would be
// undefined.
bool ParseFloat(const std::string& s, float* out) {
  std::optional<double> n = ScriptNumber(s);
  if (!n || std::fabs(*n) > std::numeric_limits<float>::max()) return false;
  *out = static_cast<float>(*n);
  return true;
}
}  // namespace

GameObject* FindVisibleObject(Scene& scene, const std::string& name) {
  // Prefer an object under the canvas that can be seen; fall back to any active object of that name.
  GameObject* any = nullptr;
  // Once set, the rest of the walk does nothing, so the first visible match in scene order wins.
  GameObject* visible = nullptr;
  scene.Walk([&](GameObject* g) {
    if (visible || !g->activeInHierarchy() || g->IsDestroying() || g->name() != name) return;
    if (!any) any = g;
    // Group alphas multiply up the parents: 0.5 inside 0.01 gives 0.005, which counts as unseen.
    float alpha = 1;
    for (Transform* t = g->transform(); t; t = t->parent())
      if (auto* cg = t->gameObject()->GetComponent<CanvasGroup>()) alpha *= cg->alpha;
    if (alpha > 0.01f) visible = g;
  });
  return visible ? visible : any;
}

// Canvas y runs down and screen y runs up, hence the flip. On a 1280 by 2272 screen, (320, 284)
// becomes (640, 1704).
Vec2 CanvasPointToScreen(Vec2 c) {
  const float w = static_cast<float>(ScreenWidth()), h = static_cast<float>(ScreenHeight());
  return {c.x / kCanvasW * w, h - c.y / kCanvasH * h};
}

// The inverse of CanvasPointToScreen: on that same screen (640, 1704) gives back (320, 284).
Vec2 ScreenPointToCanvas(Vec2 p) {
  const float w = static_cast<float>(ScreenWidth()), h = static_cast<float>(ScreenHeight());
  return {p.x / w * kCanvasW, (h - p.y) / h * kCanvasH};
}

// Text with a comma that is not two numbers is not an error yet; it goes on to be tried as a slot
// or an object name.
std::optional<Vec2> ScreenPointOf(Scene& scene, const std::string& where, std::string* error) {
  const size_t comma = where.find(',');
  float x, y;
  if (comma != std::string::npos && ParseFloat(where.substr(0, comma), &x) &&
      ParseFloat(where.substr(comma + 1), &y))
    return CanvasPointToScreen({x, y});
  GameObject* go = nullptr;
  if (where.rfind("slot:", 0) == 0) {
    float n;
    if (!ParseFloat(where.substr(5), &n)) {
      *error = "bad slot number in \"" + where + "\"";
      return std::nullopt;
    }
    // The bar's slots in its own order (every Slot under "ItemInventoryTab_Panel").
    game::ItemInventoryTab* bar = game::ItemInventoryTab::Instance();
    const auto* slots = bar ? &bar->Slots() : nullptr;
    // Slots count from 0. The range is checked before the cast, which drops any fraction, so 2.7
    // means slot 2.
    const game::Slot* slot = slots && n >= 0 && n < static_cast<float>(slots->size())
                                 ? (*slots)[static_cast<size_t>(n)].Get()
                                 : nullptr;
    if (!slot) {
      *error = "no inventory slot " + where.substr(5);
      return std::nullopt;
    }
    go = slot->gameObject();
  } else {
    go = FindVisibleObject(scene, where);
  }
  if (!go) {
    *error = "no active object named \"" + where + "\"";
    return std::nullopt;
  }
  return ObjectScreenPoint(scene, *go, error);
}

std::optional<Vec2> ObjectScreenPoint(Scene& scene, const GameObject& object, std::string* error) {
  const GameObject* go = &object;
  if (auto* rt = go->GetComponent<RectTransform>()) {
    Vec2 c[4];
    rt->GetWorldCorners(c);
    // Through its canvas: a camera canvas's world units are not screen pixels.
    const Canvas* canvas = RootCanvasOf(go);
    // Corners 0 and 2 are opposite each other, so their average is the centre even when the
    // rectangle is rotated.
    const Vec2 centre = (c[0] + c[2]) * 0.5f;
    return canvas ? canvas->WorldToScreen(ScreenSize()).Apply(centre) : centre;
  }
  Camera* cam = Camera::Main(&scene);
  if (!cam) {
    *error = "no camera to tap \"" + go->name() + "\" through";
    return std::nullopt;
  }
  Vec2 world = go->transform()->position().XY();
  // The collider's centre is preferred because the object's own position may lie outside the area
  // that takes the tap. Bounds from (1, 2) to (3, 6) give (2, 4).
  if (auto* col = go->GetComponent<Collider2D>()) world = (col->bounds().min + col->bounds().max) * 0.5f;
  return cam->WorldToScreen(world);
}

}  // namespace lk::app
