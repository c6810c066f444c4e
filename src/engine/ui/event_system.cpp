/*
 * Turns polled pointer input into calls on handler components, which are found by dynamic cast.
 * BeginFrame gathers the input and passes it one by one to Process, which picks Down, Move or Up.
 * Down fixes the targets of the press in data_ and upTarget_; later moves and the release work
 * from those, whatever lies under the pointer by then. While pressed, each step finds the object
 * at the point with Raycast, through Locate, and sends enter and exit through UpdateHover.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

namespace lk {

namespace {

// A function-local static is made on first use, so a system constructed during static
// initialisation still finds it ready.
EventSystem*& CurrentSystem() {
  static EventSystem* current = nullptr;
  return current;
}

GameObject* ParentOf(const GameObject* g) {
  Transform* p = g->transform()->parent();
  return p ? p->gameObject() : nullptr;
}

template <class H>
bool HasHandler(const GameObject* go) {
  for (const auto& c : go->components())
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// Calls every active handler of type H on the object; handlers are gathered first because they may add
// or remove components.
template <class H, class Fn>
void ExecuteOn(GameObject* go, Fn&& fn) {
  if (!go || go->IsDestroying()) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : go->components())
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  // Each target is checked again just before its call, so one that an earlier handler destroyed or
  // disabled is skipped.
  for (const Ref<Component>& r : targets)
    if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
}

// The object itself or its nearest ancestor with an active handler of type H.
template <class H>
GameObject* FindHandler(GameObject* go) {
  for (GameObject* g = go; g; g = ParentOf(g))
    if (!g->IsDestroying() && HasHandler<H>(g)) return g;
  return nullptr;
}

// One of the three drag interfaces is enough, so the nearest object with only an end-drag handler
// takes the drag and its ancestors get none of it.
GameObject* FindDragTarget(GameObject* go) {
  for (GameObject* g = go; g; g = ParentOf(g))
    if (!g->IsDestroying() &&
        (HasHandler<DragHandler>(g) || HasHandler<BeginDragHandler>(g) || HasHandler<EndDragHandler>(g)))
      return g;
  return nullptr;
}

// A single active filter that rejects the point makes the object transparent there, and the search
// goes on to what lies behind.
bool PassesFilters(const GameObject* go, Vec2 screen, const Camera* camera) {
  for (const auto& c : go->components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* f = dynamic_cast<const HitTestFilter*>(c.get());
        f && !f->IsRaycastLocationValid(screen, camera))
      return false;
  }
  return true;
}

// Colliders that belong to the interface live in screen pixels, not world units.
bool UnderCanvas(const GameObject* go) {
  return go->GetComponentInParent<Canvas>() != nullptr;
}

}  // namespace

EventSystem::EventSystem() {
  CurrentSystem() = this;
}

EventSystem::~EventSystem() {
  // A newer system may have taken over as the current one; destroying an older one must leave it
  // in place.
  if (CurrentSystem() == this) CurrentSystem() = nullptr;
}

EventSystem* EventSystem::Current() {
  return CurrentSystem();
}

void EventSystem::AddSource(PointerSource* source) {
  // Null is ignored, and a source added twice is kept once, or its input would be polled twice a
  // frame.
  if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
    sources_.push_back(source);
}

void EventSystem::RemoveSource(PointerSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void EventSystem::BeginFrame(Scene& scene) {
  // Cleared before the frame's input is delivered, so it stays true until the next BeginFrame
  // after a press.
  wentDown_ = false;
  pending_.clear();
  for (PointerSource* s : sources_) s->Poll(pending_);
  queue_.Poll(pending_);
  // Handlers may push more input (a script helper); that waits for the next frame.
  const std::vector<PointerInput> batch = std::move(pending_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  pending_.clear();
  for (const PointerInput& in : batch) {
    // The listener runs before Process, so it also hears input that leads to no event, such as a
    // release without a press.
    if (listener_) listener_(in);
    Process(scene, in);
  }
}

void EventSystem::Process(Scene& scene, const PointerInput& input) {
  switch (input.action) {
    case PointerAction::Down:
      Down(scene, input.position);
      break;
    case PointerAction::Move:
      Move(scene, input.position);
      break;
    case PointerAction::Up:
      Up(scene, input.position, false);
      break;
    case PointerAction::Cancel:
      // A cancel runs as a release without click or drop; pointer up, end drag and exit still go
      // out.
      Up(scene, input.position, true);
      break;
  }
}

GameObject* EventSystem::Raycast(const Scene& scene, Vec2 screen, bool* overInterface) const {
  if (overInterface) *overInterface = false;
  const Camera* camera = Camera::Main(&scene);
  const std::vector<UiLayer> layers = CollectUiLayers(scene, ScreenSize());
  // Layers and their elements are walked in reverse of drawing order, so the first one that
  // accepts the point is the one in front.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    const Camera* eventCamera = layer->canvas->EventCamera();
    for (auto e = layer->elements.rbegin(); e != layer->elements.rend(); ++e) {
      const Graphic* g = e->graphic;
      if (!e->blocksRaycasts || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
      if (!g->rectTransform()->ContainsScreenPoint(screen)) continue;
      if (!PassesFilters(g->gameObject(), screen, eventCamera)) continue;
      if (overInterface) *overInterface = true;
      return g->gameObject();
    }
  }
  // Without a main camera there is no world point to test, so only interface elements can be hit.
  if (!camera) return nullptr;
  const Vec2 world = camera->ScreenToWorld(screen, ScreenSize());
  GameObject* best = nullptr;
  int bestOrder = 0;
  float bestZ = 0;
  for (Collider2D* c : Physics2D::OverlapPointAll(world, &scene)) {
    GameObject* go = c->gameObject();
    if (UnderCanvas(go)) continue;
    const SpriteRenderer* sr = go->GetComponent<SpriteRenderer>();
    // An object without a sprite renderer counts as order 0. Order 2 beats order 0 at whatever
    // depth; with equal orders, z -1 beats z 0.
    const int order = sr ? sr->sortingOrder : 0;
    const float z = go->transform()->position().z;
    // In front: a higher sorting order, then nearer the camera (smaller z), then the first found.
    if (!best || order > bestOrder || (order == bestOrder && z < bestZ)) {
      best = go;
      bestOrder = order;
      bestZ = z;
    }
  }
  return best;
}

GameObject* EventSystem::Locate(Scene& scene, Vec2 p) {
  bool ui = false;
  GameObject* hit = Raycast(scene, p, &ui);
  data_.pointerEnter = hit;
  data_.overInterface = ui;
  const Camera* camera = Camera::Main(&scene);
  // Without a main camera the world position is simply the screen point.
  data_.worldPosition = camera ? camera->ScreenToWorld(p, ScreenSize()) : p;
  return hit;
}

// Compares the old chain of hovered objects with the new one, from the hit up to its root. Going
// from button A to button B inside panel P, the chains are A, P and B, P: A gets exit, B gets
// enter, and P gets neither. Exits go out before enters, and a null hit makes everything exit.
void EventSystem::UpdateHover(GameObject* hit) {
  std::vector<GameObject*> chain;
  for (GameObject* g = hit; g; g = ParentOf(g)) chain.push_back(g);
  const std::vector<Ref<GameObject>> old = entered_;
  // The new set is stored before handlers run, and the loops use local copies, so a handler that
  // changes entered_ does not disturb them.
  entered_.clear();
  for (GameObject* g : chain) entered_.emplace_back(g);
  for (const Ref<GameObject>& r : old) {
    GameObject* g = r.Get();
    if (g && std::find(chain.begin(), chain.end(), g) == chain.end())
      ExecuteOn<PointerExitHandler>(g, [&](PointerExitHandler& h) { h.OnPointerExit(data_); });
  }
  for (GameObject* g : chain) {
    const bool wasIn =
        std::any_of(old.begin(), old.end(), [g](const Ref<GameObject>& r) { return r.Get() == g; });
    if (!wasIn) ExecuteOn<PointerEnterHandler>(g, [&](PointerEnterHandler& h) { h.OnPointerEnter(data_); });
  }
}

void EventSystem::Down(Scene& scene, Vec2 p) {
  if (down_) {
    // Only the first touch counts; a second press while one is held just moves the pointer.
    Move(scene, p);
    return;
  }
  wentDown_ = true;
  // Starts from fresh data, so no drag flag or delta of an earlier press carries over.
  data_ = PointerEventData{};
  data_.position = data_.pressPosition = p;
  GameObject* hit = Locate(scene, p);
  down_ = true;
  data_.eligibleForClick = true;
  data_.rawPointerPress = hit;
  // Targets are chosen by what was under the pointer at the press, before any handler runs.
  GameObject* clickTarget = FindHandler<PointerClickHandler>(hit);
  GameObject* downTarget = FindHandler<PointerDownHandler>(hit);
  // Kept from the press on, so the release reaches this object even if the pointer has left it.
  upTarget_ = FindHandler<PointerUpHandler>(hit);
  data_.pointerPress = clickTarget ? clickTarget : downTarget;
  data_.pointerDrag = FindDragTarget(hit);
  lastPressed_ = data_.pointerPress ? data_.pointerPress : Ref<GameObject>(hit);
  // Enter goes out before pointer down.
  UpdateHover(hit);
  ExecuteOn<PointerDownHandler>(downTarget, [&](PointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(Scene& scene, Vec2 p) {
  data_.delta = p - data_.position;
  data_.position = p;
  if (!down_) {
    // No hover without a press: the pointer is a finger.
    const Camera* camera = Camera::Main(&scene);
    data_.worldPosition = camera ? camera->ScreenToWorld(p, ScreenSize()) : p;
    return;
  }
  GameObject* hit = Locate(scene, p);
  UpdateHover(hit);
  // Measured from the press position, not the last move: with a threshold of 10, a press at (0, 0)
  // passes it at (6, 8), whose length is exactly 10.
  const bool pastThreshold = (p - data_.pressPosition).Length() >= dragThreshold_;
  // The click stays off even if the pointer comes back, and also when nothing takes the drag.
  if (pastThreshold) data_.eligibleForClick = false;
  GameObject* drag = data_.pointerDrag.Get();
  if (drag && !data_.dragging && pastThreshold) {
    data_.dragging = true;
    ExecuteOn<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data_); });
  }
  // Looked up again because OnBeginDrag may have destroyed the object.
  if (data_.dragging && (drag = data_.pointerDrag.Get())) {
    // A press that turned into someone else's drag is released now (a button under a scrolling strip).
    if (GameObject* up = upTarget_.Get(); up && up != drag) {
      // Cleared before the call, so the final release does not send a second pointer up.
      upTarget_.Reset();
      ExecuteOn<PointerUpHandler>(up, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
    }
    ExecuteOn<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(data_); });
  }
}

// Events go out in a fixed order: pointer up, click, drop, end drag, then exit.
void EventSystem::Up(Scene& scene, Vec2 p, bool cancelled) {
  if (!down_) return;
  data_.delta = p - data_.position;
  data_.position = p;
  GameObject* hit = Locate(scene, p);
  // Cleared before the handlers run, so they already see the pointer as released.
  down_ = false;
  if (GameObject* up = upTarget_.Get())
    ExecuteOn<PointerUpHandler>(up, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
  upTarget_.Reset();
  GameObject* press = data_.pointerPress.Get();
  // The nearest click handler under the release must be the pressed object itself. Pressing a
  // button's label and releasing on its icon still clicks, as both lead up to the button.
  if (!cancelled && data_.eligibleForClick && press && press == FindHandler<PointerClickHandler>(hit))
    ExecuteOn<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(data_); });
  if (data_.dragging) {
    if (!cancelled)
      if (GameObject* drop = FindHandler<DropHandler>(hit))
        ExecuteOn<DropHandler>(drop, [&](DropHandler& h) { h.OnDrop(data_); });
    if (GameObject* drag = data_.pointerDrag.Get())
      ExecuteOn<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(data_); });
  }
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerDrag.Reset();
  // A lifted finger is over nothing.
  UpdateHover(nullptr);
}

// Sources, queued input, the listener and the drag threshold are kept.
void EventSystem::Reset() {
  data_ = PointerEventData{};
  entered_.clear();
  upTarget_.Reset();
  lastPressed_.Reset();
  down_ = false;
  wentDown_ = false;
}

}  // namespace lk
