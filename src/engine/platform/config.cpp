/*
 * Reads a flat JSON object into a map of strings and answers lookups from it. Load clears the old
 * values first, so after a failed load each lookup gives the caller's default. Loaded tells only
 * that the file was a JSON object; single keys may still have been dropped.
 */
#include "engine/platform/config.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/log.h"
#include "engine/platform/text_file.h"

namespace lk {

bool ConfigFile::Load(const std::string& path) {
  values_.clear();
  loaded_ = false;
  std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    log::Warning("config " + path + " not found; using defaults", log::Channel::General);
    return false;
  }
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    log::Error("config " + path + " is not a JSON object; using defaults", log::Channel::General);
    return false;
  }
  for (auto& [key, value] : doc.items()) {
    // Ids are text, but a hand-edited file may write a numeric id without quotes.
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else if (value.is_number_integer()) {
      // The integer 480 is stored as the text "480", the same as if it had been quoted.
      values_[key] = value.dump();
    } else {
      // One unusable value does not fail the load; Has then reports false for its key.
      log::Error("config " + path + ": key '" + key + "' is not a string; ignored", log::Channel::General);
    }
  }
  loaded_ = true;
  return true;
}

ConfigFile ConfigFile::FromPath(const std::string& path) {
  ConfigFile config;
  config.Load(path);
  return config;
}

bool ConfigFile::Has(std::string_view key) const {
  // The map's transparent comparator lets a string_view be looked up without building a string.
  return values_.find(key) != values_.end();
}

std::string ConfigFile::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(defaultValue) : it->second;
}

}  // namespace lk
