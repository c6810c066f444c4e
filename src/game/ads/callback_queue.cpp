#include "game/ads/callback_queue.h"

namespace lk::game {

void CallbackQueue::Enqueue(std::function<void()> action) {
  std::lock_guard<std::mutex> lock(mutex_);
  actions_.push_back(std::move(action));
}

void CallbackQueue::Drain() {
  for (;;) {
    std::function<void()> action;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (actions_.empty()) return;
      action = std::move(actions_.front());
      actions_.pop_front();
    }
    // Run outside the lock: an action may queue more work.
    if (action) action();
  }
}

size_t CallbackQueue::Size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return actions_.size();
}

}  // namespace lk::game
