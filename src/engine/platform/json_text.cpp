#include "engine/platform/json_text.h"

namespace lk {

nlohmann::json ParseJsonText(std::string_view text, bool* tooDeep) {
  bool deep = false;
  auto watch = [&deep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if (depth >= kMaxJsonDepth && (event == nlohmann::json::parse_event_t::object_start ||
                                   event == nlohmann::json::parse_event_t::array_start))
      deep = true;
    // Nothing below the limit is kept, so a refused file costs no memory beyond its text.
    return depth <= kMaxJsonDepth;
  };
  nlohmann::json parsed = nlohmann::json::parse(text, watch, /*allow_exceptions=*/false);
  if (tooDeep) *tooDeep = deep;
  if (deep) return nlohmann::json(nlohmann::json::value_t::discarded);
  return parsed;
}

std::string JsonRefusal(bool tooDeep) {
  return tooDeep ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels" : "not valid JSON";
}

}  // namespace lk
