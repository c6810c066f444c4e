#pragma once
// A text label that shows one key of the text table in the player's language: set each time the label
// is shown, so a language chosen since then is followed.
#include <string>

#include "engine/object/component.h"

namespace lk::game {

class LocalizedText : public Component {
 public:
  std::string key;  // the text table key

  /// Puts the key's text on the Text of this object (logged when there is none).
  void OnEnable() override;

  static void Reflect(TypeBuilder<LocalizedText>& t);
};

}  // namespace lk::game
