#include "engine/ui/button.h"

#include <algorithm>

namespace lk {

void Button::Reflect(TypeBuilder<Button>& t) {
  t.Base<Selectable>().Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}

int Button::AddListener(std::function<void()> listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void Button::RemoveListener(int id) {
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
      listeners_.end());
}

void Button::RemoveAllListeners() {
  listeners_.clear();
}

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  Ref<Button> self(this);
  InvokePersistentCalls(onClick, "Button " + gameObject()->Path());
  if (!self.Alive()) return;
  // A listener may rewire this button (remove all, add another): call the ones present at the click.
  const auto copy = listeners_;
  for (const auto& [id, fn] : copy)
    if (fn) fn();
}

void Button::OnPointerClick(PointerEventData&) {
  Press();
}

}  // namespace lk
