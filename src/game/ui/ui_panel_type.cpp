/*
 * Converts panel types to names and back through one table, whose order must match the enum's
 * values.
 */
#include "game/ui/ui_panel_type.h"

namespace lk::game {

std::string_view UIPanelTypeName(UIPanelType type) {
  // Compared as a signed number, so -1 and 10 both give an empty name.
  const auto i = static_cast<int32_t>(type);
  return i >= 0 && i < kUIPanelTypeCount ? kUIPanelTypeNames[static_cast<size_t>(i)] : std::string_view();
}

std::optional<UIPanelType> ParseUIPanelType(std::string_view name) {
  for (size_t i = 0; i < kUIPanelTypeNames.size(); ++i)
    if (kUIPanelTypeNames[i] == name) return static_cast<UIPanelType>(i);
  return std::nullopt;
}

}  // namespace lk::game
