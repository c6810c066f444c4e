#pragma once
// Work handed from any thread to the main thread: SDK events are queued where they arrive and run on the
// main thread, oldest first.
#include <deque>
#include <functional>
#include <mutex>

namespace lk::game {

class CallbackQueue {
 public:
  /// Adds an action; safe from any thread.
  void Enqueue(std::function<void()> action);
  /// Runs queued actions until none is left, those queued meanwhile included (main thread).
  void Drain();
  /// Number of actions waiting.
  size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> actions_;
};

}  // namespace lk::game
