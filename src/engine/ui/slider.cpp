/*
 * Keeps a number within its bounds and mirrors it in the anchors of the fill and handle
 * rectangles. Pointer presses and drags are turned into a fraction of the track, then into a
 * value; these and changes from code all end in Set, which limits the value, updates the visuals
 * and then notifies if asked.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"

namespace lk {

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Base<Selectable>()
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("direction", &Slider::direction)
      .Field("value", &Slider::value_)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::Awake() {
  // Brings the loaded value within its bounds without telling listeners.
  Set(value_, false, false);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. Swapped bounds work: from 10 to 0, a value of 7.5 gives
  // -2.5 / -10 = 0.25.
  if (std::fabs(maxValue - minValue) < 1e-9f) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

int Slider::AddListener(Listener listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void Slider::RemoveListener(int id) {
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
      listeners_.end());
}

void Slider::Set(float v, bool notify, bool fromDrag) {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // Clamping cannot repair NaN, so any non-finite input falls back to the lower bound.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // No change means no notification, but the visuals still follow altered bounds or direction.
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (!notify) return;
  // A stored call may destroy this slider, so it is checked before listeners_ is touched.
  Ref<Slider> self(this);
  const std::string flag = fromDrag ? "true" : "false";
  InvokePersistentCalls(onValueChanged, "Slider " + gameObject()->Path(), &flag);
  if (!self.Alive()) return;
  // Iterates a copy, as a listener may add or remove listeners.
  const auto copy = listeners_;
  for (const auto& [id, fn] : copy)
    if (fn) fn(value_, fromDrag);
}

// The handle's anchors are fractions of its parent, so measuring the pointer in that same
// rectangle puts the handle under it.
RectTransform* Slider::ClickRect() const {
  if (RectTransform* h = handleRect.Get(); h && h->parentRect()) return h->parentRect();
  if (RectTransform* f = fillRect.Get(); f && f->parentRect()) return f->parentRect();
  return EnsureRectTransform(gameObject());
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
  RectTransform* area = ClickRect();
  Vec2 local;
  if (!area->ScreenToLocal(e.position, local)) return;
  const RectF r = area->rect();
  // Example: a track from x = -100, 200 wide, touched at local 50 gives 0.75; reversed it is 0.25,
  // which is 2.5 between 0 and 10.
  float n = Horizontal() ? (r.w != 0 ? (local.x - r.x) / r.w : 0) : (r.h != 0 ? (local.y - r.y) / r.h : 0);
  n = std::clamp(n, 0.0f, 1.0f);
  if (Reversed()) n = 1 - n;
  Set(Lerp(minValue, maxValue, n), true, true);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  const int axis = Horizontal() ? 0 : 1;
  auto setAxis = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (RectTransform* f = fillRect.Get()) {
    Vec2 mn = f->anchorMin, mx = f->anchorMax;
    // Reversed, the fill grows from the far end: 0.25 spans 0.75 to 1.
    if (Reversed()) {
      setAxis(mn, 1 - n);
      setAxis(mx, 1);
    } else {
      setAxis(mn, 0);
      setAxis(mx, n);
    }
    f->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect.Get()) {
    const float at = Reversed() ? 1 - n : n;
    Vec2 mn = h->anchorMin, mx = h->anchorMax;
    // Both anchors meet on this axis, so the handle moves without stretching; the other axis keeps
    // its anchors.
    setAxis(mn, at);
    setAxis(mx, at);
    h->SetAnchors(mn, mx);
  }
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e);
}

// Nothing to prepare: OnDrag works from the absolute pointer position, not from a starting point.
void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
  if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e);
}

}  // namespace lk
