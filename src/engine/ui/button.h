#pragma once
// A tappable control: on a click it sends the calls stored in data, then the listeners added in code.
#include <functional>
#include <vector>

#include "engine/ui/selectable.h"

namespace lk {

class Button : public Selectable, public PointerClickHandler {
 public:
  std::vector<PersistentCall> onClick;  // data: [{ "target": ref, "method": "Name", "argument": "..." }]

  static void Reflect(TypeBuilder<Button>& t);

  /// Adds a listener called on every click; returns an id for RemoveListener.
  int AddListener(std::function<void()> listener);
  /// Removes one listener added in code.
  void RemoveListener(int id);
  /// Removes every listener added in code (the calls stored in data stay).
  void RemoveAllListeners();
  /// Number of listeners added in code.
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }
  /// Runs the click as a tap would (nothing when the button is not interactable or not active).
  void Press();

  void OnPointerClick(PointerEventData& e) override;

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
};

}  // namespace lk
