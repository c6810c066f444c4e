#pragma once
// Save Variable and Load Variable: keep a variable in the settings store across runs, under the key
// "_" followed by the save key (the variable's own key when none is given). Booleans are stored as the
// integers 0 and 1; integers, floats and strings as themselves; other types cannot be stored.
#include <string>

#include "flow/bindable.h"
#include "flow/command.h"

namespace lk {

/// The settings-store key a save key is stored under ("_Volume" for "Volume").
std::string SettingsKeyFor(const std::string& saveKey);

/// Writes a variable to the settings store, then continues.
class SaveVariable : public Command {
 public:
  std::string variable;
  /// The save key; empty: the variable's key.
  StringData key;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<SaveVariable>& t);
};

/// Reads a variable back from the settings store when the key is there (else leaves it), then continues.
class LoadVariable : public Command {
 public:
  std::string variable;
  StringData key;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<LoadVariable>& t);
};

}  // namespace lk
