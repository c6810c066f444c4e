#pragma once
// An event without arguments raised by a gesture component: the calls stored in scene data, then the
// listeners added in code (a mini-game wiring its controls).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/selectable.h"

namespace lk::game {

class GestureListeners {
 public:
  /// Adds a listener; returns an id for Remove.
  int Add(std::function<void()> listener);
  /// Removes the listener with that id.
  void Remove(int id);
  /// Number of listeners.
  int Count() const { return static_cast<int>(listeners_.size()); }
  /// Sends the stored calls (owner names the sender in bad-data messages), then calls the listeners.
  void Raise(const std::vector<PersistentCall>& calls, const std::string& owner) const;

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
};

}  // namespace lk::game
