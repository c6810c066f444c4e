#pragma once
// On each answer-hint view: the hint record the view shows (shared with the hint list).
#include <memory>

#include "engine/object/component.h"
#include "game/hints/tip.h"

namespace lk::game {

class TipEvent : public Component {
 public:
  std::shared_ptr<game::Tip> Tip;  // the record shown; set when the view is built

  static void Reflect(TypeBuilder<TipEvent>&) {}
};

}  // namespace lk::game
