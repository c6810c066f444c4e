#pragma once
// The panel file "Jsons/UIPanelType": each panel type with the resource path of its template.
#include <optional>
#include <string>
#include <vector>

#include "game/ui/ui_panel_type.h"

namespace lk::game {

struct UIPanelInfo {
  UIPanelType panelType = UIPanelType::Level_Panel;  // not stored: filled from panelTypeString after reading
  std::string panelTypeString;                       // a panel type's name, exactly
  std::string path;  // resource path of the panel's template (kept, not loaded)

  /// After-read hook: panelType from panelTypeString; false when the string names no panel type.
  bool OnAfterDeserialize();
  /// Before-write hook: nothing to prepare.
  void OnBeforeSerialize() {}
};

/// The panel file's root.
struct UIPanelTypeJson {
  std::vector<UIPanelInfo> infoList;

  /// Reads the file's text; none when it is not a JSON object. Keys of no field are ignored; an entry with
  /// a missing or mistyped field or an unknown panel type is reported and skipped.
  static std::optional<UIPanelTypeJson> Parse(const std::string& text, const std::string& fileName);
};

}  // namespace lk::game
