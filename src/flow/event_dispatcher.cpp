/*
 * Keeps one listener list per event type and delivers events synchronously by index. Removal marks
 * a listener at once but erases it only when no delivery is running on that channel, so positions
 * stay valid during a loop.
 */
#include "flow/event_dispatcher.h"

#include <algorithm>

namespace lk {

EventDispatcher& EventDispatcher::Global() {
  // Never destroyed: components unsubscribing during shutdown must find it alive.
  static EventDispatcher* dispatcher = new EventDispatcher();
  return *dispatcher;
}

void EventDispatcher::Subscription::Reset() {
  if (!dispatcher_) return;
  EventDispatcher* d = dispatcher_;
  dispatcher_ = nullptr;
  d->Remove(type_, id_);
}

void EventDispatcher::Deliver(std::type_index type, const void* event) {
  auto it = channels_.find(type);
  if (it == channels_.end()) return;
  Channel& ch = it->second;  // map nodes stay put when other channels are added
  ++ch.depth;
  const size_t n = ch.listeners.size();
  for (size_t i = 0; i < n && i < ch.listeners.size(); ++i) {
    std::shared_ptr<Listener> l = ch.listeners[i];  // keeps the listener alive if it unsubscribes itself
    if (!l->removed) l->fn(event);
  }
  // If a listener raises the same type again, depth reaches 2; the inner delivery drops it to 1
  // and erases nothing, leaving the cleanup to the outer one.
  if (--ch.depth == 0 && ch.dirty) {
    ch.dirty = false;
    std::erase_if(ch.listeners, [](const auto& l) { return l->removed; });
  }
}

void EventDispatcher::Remove(std::type_index type, uint64_t id) {
  auto it = channels_.find(type);
  if (it == channels_.end()) return;
  Channel& ch = it->second;
  for (auto& l : ch.listeners)
    if (l->id == id) l->removed = true;
  if (ch.depth == 0)
    std::erase_if(ch.listeners, [](const auto& l) { return l->removed; });
  else
    ch.dirty = true;
}

size_t EventDispatcher::Count(std::type_index type) const {
  auto it = channels_.find(type);
  if (it == channels_.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.listeners.begin(), it->second.listeners.end(),
                                           [](const auto& l) { return !l->removed; }));
}

}  // namespace lk
