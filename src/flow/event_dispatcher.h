#pragma once
// Typed publish and subscribe. Every subscriber of an event type receives every event of that type, in
// the order they subscribed. Subscribing or unsubscribing during delivery is safe: a listener removed
// during delivery is not called again, and one added during delivery first hears the next event.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace lk {

class EventDispatcher {
 public:
  /// A subscription; unsubscribes when reset or destroyed. Move-only.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& o) noexcept { *this = std::move(o); }
    Subscription& operator=(Subscription&& o) noexcept {
      if (this != &o) {
        Reset();
        dispatcher_ = o.dispatcher_;
        type_ = o.type_;
        id_ = o.id_;
        o.dispatcher_ = nullptr;
      }
      return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    /// Unsubscribes (nothing when already empty).
    void Reset();
    /// True while subscribed.
    explicit operator bool() const { return dispatcher_ != nullptr; }

   private:
    friend class EventDispatcher;
    EventDispatcher* dispatcher_ = nullptr;
    std::type_index type_ = typeid(void);
    uint64_t id_ = 0;
  };

  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  /// The flowchart runtime's dispatcher (click and drag events).
  static EventDispatcher& Global();

  /// Calls fn for every event of type E until the subscription is reset.
  template <class E>
  [[nodiscard]] Subscription Subscribe(std::function<void(const E&)> fn) {
    Subscription s;
    s.dispatcher_ = this;
    s.type_ = typeid(E);
    s.id_ = ++nextId_;
    auto l = std::make_shared<Listener>();
    l->id = s.id_;
    l->fn = [f = std::move(fn)](const void* e) { f(*static_cast<const E*>(e)); };
    channels_[s.type_].listeners.push_back(std::move(l));
    return s;
  }
  /// Ends a subscription (same as s.Reset()).
  void Unsubscribe(Subscription& s) { s.Reset(); }

  /// Delivers an event to every subscriber of its type.
  template <class E>
  void Raise(const E& event) {
    Deliver(typeid(E), &event);
  }
  /// Number of live subscriptions of type E.
  template <class E>
  size_t SubscriberCount() const {
    return Count(typeid(E));
  }

 private:
  struct Listener {
    uint64_t id = 0;
    bool removed = false;
    std::function<void(const void*)> fn;
  };
  struct Channel {
    std::vector<std::shared_ptr<Listener>> listeners;
    int depth = 0;
    bool dirty = false;
  };
  void Deliver(std::type_index type, const void* event);
  void Remove(std::type_index type, uint64_t id);
  size_t Count(std::type_index type) const;

  std::unordered_map<std::type_index, Channel> channels_;
  uint64_t nextId_ = 0;
};

}  // namespace lk
