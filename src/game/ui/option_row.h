#pragma once
// One row of the menu's player options: the option's name and a button showing its value; a tap on the
// button steps the option to its next value (saved and applied at once). Texts come from the text table:
// "Option_" + the option's name for the label; for a value "Option_" + the option + "_" + its word when the
// table has that row, else "Option_" + its word; the text size shows as a percentage.
#include <string>

#include "engine/object/component.h"
#include "engine/ui/text.h"

namespace lk::game {

class OptionRow : public Component {
 public:
  std::string option;   // a PlayerOptions name: TapToUse, TextSize, RelaxedClocks, ReducedMotion
  Ref<Text> Label;      // the option's name
  Ref<Text> ValueText;  // the value in force

  /// Wires the button on this object to Next and shows the texts.
  void Start() override;
  /// Shows a value changed elsewhere (a script, another row).
  void Update() override;
  /// Steps the option to its next value.
  void Next();

  /// The text shown for a value's word of an option.
  static std::string ValueLabel(const std::string& option, const std::string& word);

  static void Reflect(TypeBuilder<OptionRow>& t);

 private:
  void Refresh();
  std::string shown_;
};

}  // namespace lk::game
