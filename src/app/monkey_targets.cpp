/*
 * Collects the screen points a random player could usefully tap, drag from or drop on. One walk
 * over the scene gathers taps and drop targets, then the inventory bar's slots are read in their
 * own order. Taps and slots must also pass a raycast, so something covered by an unrelated object
 * is left out.
 */
#include "app/monkey_targets.h"

#include <string>

#include "app/app.h"
#include "app/object_point.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"
#include "game/inventory/item_inventory_tab.h"
#include "game/inventory/slot.h"

namespace lk::app {
namespace {

// The upper bounds are exclusive: on a screen 640 wide, x of 640 is already outside.
bool OnScreen(Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(ScreenWidth()) &&
         p.y < static_cast<float>(ScreenHeight());
}

// True when a or b lies in the other's subtree: a tap at b's point that hits a reaches b.
bool Related(const GameObject* a, const GameObject* b) {
  for (const Transform* t = a->transform(); t; t = t->parent())
    if (t->gameObject() == b) return true;
  for (const Transform* t = b->transform(); t; t = t->parent())
    if (t->gameObject() == a) return true;
  return false;
}

// The first enabled component that matches decides. A Button answers by whether it is
// interactable, and the components after it are not looked at.
bool TakesTaps(const GameObject& go) {
  for (const auto& c : go.components()) {
    if (!c->enabled()) continue;
    if (auto* b = dynamic_cast<const Button*>(c.get())) return b->IsInteractable();
    if (dynamic_cast<const PointerClickHandler*>(c.get()) ||
        dynamic_cast<const PointerDownHandler*>(c.get()) || dynamic_cast<const Collider2D*>(c.get()))
      return true;
  }
  return false;
}

}  // namespace

ScreenTargets FindScreenTargets(App& app) {
  ScreenTargets out;
  Scene& scene = app.scene();
  std::string error;
  // Gives the point only if it is on screen and the raycast there hits the object or a relative of
  // it. The error text is discarded, as an object without a point is simply no target.
  auto reachable = [&](const GameObject& go) -> std::optional<Vec2> {
    std::optional<Vec2> p = ObjectScreenPoint(scene, go, &error);
    if (!p || !OnScreen(*p)) return std::nullopt;
    GameObject* hit = app.events().Raycast(scene, *p);
    if (!hit || !Related(hit, &go)) return std::nullopt;
    return p;
  };
  scene.Walk([&](GameObject* go) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    if (TakesTaps(*go))
      if (auto p = reachable(*go)) out.taps.push_back(*p);
    // Drop targets need only be on screen, with no raycast; one object may appear both here and
    // among the taps.
    if (auto* col = go->GetComponent<Collider2D>(); col && col->enabled() && col->isTrigger()) {
      std::optional<Vec2> p = ObjectScreenPoint(scene, *go, &error);
      if (p && OnScreen(*p)) out.dropTargets.push_back(*p);
    }
  });
  if (game::ItemInventoryTab* bar = game::ItemInventoryTab::Instance()) {
    for (const Ref<game::Slot>& slot : bar->Slots()) {
      const game::Slot* s = slot.Get();
      if (!s || s->IsEmpty() || !s->gameObject()->activeInHierarchy()) continue;
      if (auto p = reachable(*s->gameObject())) out.filledSlots.push_back(*p);
    }
  }
  return out;
}

}  // namespace lk::app
