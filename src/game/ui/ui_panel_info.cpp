/*
 * Turns the panel file's JSON text into a list of entries with resolved panel types. A root that
 * is not an object gives no result at all, while a fault in one entry is logged and costs that
 * entry alone. OnAfterDeserialize does the name lookup, and Parse keeps an entry once that has
 * succeeded.
 */
#include "game/ui/ui_panel_info.h"

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"

namespace lk::game {

bool UIPanelInfo::OnAfterDeserialize() {
  std::optional<UIPanelType> type = ParseUIPanelType(panelTypeString);
  // On failure panelType keeps its previous value, by default Level_Panel, so the caller has to
  // heed the returned false.
  if (type) panelType = *type;
  return type.has_value();
}

std::optional<UIPanelTypeJson> UIPanelTypeJson::Parse(const std::string& text, const std::string& fileName) {
  // With exceptions off, malformed text comes back as a discarded value, which the next test
  // catches.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    log::DataError(fileName + ": not a JSON object", log::Channel::Ui);
    return std::nullopt;
  }
  UIPanelTypeJson out;
  auto list = root.find("infoList");
  // A missing list counts as an empty one and is not reported; a list of the wrong type is.
  if (list == root.end()) return out;
  if (!list->is_array()) {
    log::DataError(fileName + ": \"infoList\" must be a list", log::Channel::Ui);
    return out;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& e = (*list)[i];
    const std::string where = fileName + ": infoList item " + std::to_string(i);
    if (!e.is_object()) {
      log::DataError(where + " is not an object", log::Channel::Ui);
      continue;
    }
    UIPanelInfo info;
    bool ok = true;
    for (const char* key : {"panelTypeString", "path"}) {
      auto it = e.find(key);
      if (it == e.end() || !it->is_string()) {
        log::DataError(where + ": \"" + key + "\" must be a string", log::Channel::Ui);
        ok = false;
        // Stops at the first bad field, so an entry lacking both is reported once.
        break;
      }
      (std::string_view(key) == "path" ? info.path : info.panelTypeString) = it->get<std::string>();
    }
    if (!ok) continue;
    if (!info.OnAfterDeserialize()) {
      log::DataError(where + ": unknown panel type \"" + info.panelTypeString + "\"", log::Channel::Ui);
      continue;
    }
    out.infoList.push_back(std::move(info));
  }
  return out;
}

}  // namespace lk::game
