#pragma once
// Editor texts of every command and event handler type (category, display name, help, button colour),
// kept in one table so the level linter can list them.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/math.h"

namespace lk {

/// A colour from 8-bit RGBA channels, the way the editor texts give them.
constexpr Color ColorFromRgba8(int r, int g, int b, int a = 255) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

/// The button colour of commands that do not choose one.
inline constexpr Color kDefaultCommandColor = ColorFromRgba8(255, 255, 255, 255);

/// The editor texts of one command or event handler type.
struct FlowTypeInfo {
  std::string typeName;  ///< the registered type name used in data ("SetVariable")
  std::string category;
  std::string displayName;
  std::string helpText;
  Color buttonColor = kDefaultCommandColor;
  bool isEventHandler = false;
};

/// Process-wide table of FlowTypeInfo by type name.
class FlowInfoRegistry {
 public:
  /// The table.
  static FlowInfoRegistry& Global();
  /// Adds or replaces the texts of a type.
  void Add(FlowTypeInfo info);
  /// The texts of a type, or nullptr when it has none.
  const FlowTypeInfo* Find(const std::string& typeName) const;
  /// Every entry, sorted by category then display name (commands first, then event handlers); the
  /// pointers stay valid until the next Add.
  std::vector<const FlowTypeInfo*> All() const;

 private:
  std::vector<FlowTypeInfo> infos_;
};

/// Registers a command type with the type registry and its editor texts.
template <class T>
TypeInfo& RegisterCommand(const std::string& typeName, const std::string& category,
                          const std::string& displayName, const std::string& helpText = "",
                          Color buttonColor = kDefaultCommandColor) {
  TypeInfo& info = TypeRegistry::Global().Register<T>(typeName);
  FlowInfoRegistry::Global().Add({info.name, category, displayName, helpText, buttonColor, false});
  return info;
}

/// Registers an event handler type with the type registry and its editor texts.
template <class T>
TypeInfo& RegisterEventHandler(const std::string& typeName, const std::string& category,
                               const std::string& displayName, const std::string& helpText = "") {
  TypeInfo& info = TypeRegistry::Global().Register<T>(typeName);
  FlowInfoRegistry::Global().Add({info.name, category, displayName, helpText, kDefaultCommandColor, true});
  return info;
}

}  // namespace lk
