#include "game/screen/gesture_event.h"

#include <algorithm>

namespace lk::game {

int GestureListeners::Add(std::function<void()> listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void GestureListeners::Remove(int id) {
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
      listeners_.end());
}

void GestureListeners::Raise(const std::vector<PersistentCall>& calls, const std::string& owner) const {
  InvokePersistentCalls(calls, owner);
  // A listener may remove itself or others: call the ones present when the event was raised.
  const auto copy = listeners_;
  for (const auto& [id, fn] : copy)
    if (fn) fn();
}

}  // namespace lk::game
