/*
 * Keeps typed settings in a map in memory and mirrors them to one JSON file. The constructor fills
 * the map through Load; getters read the map without touching the disk, while the typed setters go
 * through Put, which rewrites the whole file when a value changes. Global keeps one store for the
 * current data folder and replaces it when that folder changes.
 */
#include "engine/platform/settings_store.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/json_text.h"
#include "engine/platform/log.h"

namespace lk {
namespace {

// A sorted map, as the store is: reading and writing stay n log n however many keys a file holds.
using Json = nlohmann::json;

// What a dropped value was, without writing it out: it comes from the file and may be huge or deeply nested.
std::string Describe(const Json& value) {
  std::string kind = value.type_name();
  if (value.is_array() || value.is_object()) return kind + " of " + std::to_string(value.size());
  return kind;
}

constexpr log::Channel kChannel = log::Channel::General;

// The shortest text that reads back as the same float, so 0.4f is saved as 0.4 and not 0.4000000059604645.
double FloatForJson(float value) {
  char buf[32];
  // to_chars is given the float, so it stops at the digits a float needs; parsing them as a double
  // gives a value that prints just as short. Should formatting fail, the plainly widened value is
  // returned.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  double out = value;
  if (ec == std::errc()) std::from_chars(buf, end, out);
  return out;
}

struct GlobalState {
  std::unique_ptr<SettingsStore> store;
  std::string folder;
};

GlobalState& G() {
  static GlobalState g;
  return g;
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
  Load();
}

SettingsStore& SettingsStore::Global() {
  GlobalState& g = G();
  std::string folder = DataFolder();
  // Replacing the store destroys the old one, so a reference from an earlier call must not be kept
  // across a folder change or ReopenGlobal.
  if (!g.store || g.folder != folder) {
    g.folder = folder;
    g.store = std::make_unique<SettingsStore>(folder + "/" + std::string(kFileName));
  }
  return *g.store;
}

void SettingsStore::ReopenGlobal() {
  G().store.reset();
}

void SettingsStore::Load() {
  values_.clear();
  Json parsed;
  // The validator leaves its result in parsed for the loop below, so the text is not parsed twice.
  // This relies on the text LoadWithBackup returns being the last one it validated.
  auto validator = [&parsed](const std::string& text) {
    parsed = ParseJsonText(text);
    return !parsed.is_discarded() && parsed.is_object();
  };
  std::optional<LoadedText> loaded = LoadWithBackup(path_, validator);
  if (!loaded) return;

  for (auto& [key, value] : parsed.items()) {
    // The JSON spelling picks the type: 1 loads as an int and 1.0 as a float. An integer such as
    // 2147483648, one past the largest int, fails the check and falls through to the log.
    if (value.is_number_integer()) {
      // Signed and unsigned JSON integers both land here; keep only what fits an int.
      bool fits =
          value.is_number_unsigned()
              ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
              : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                    value.get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (fits) {
        values_[key] = static_cast<int>(value.get<std::int64_t>());
        continue;
      }
    } else if (value.is_number_float()) {
      double d = value.get<double>();
      // The range is checked before narrowing because converting a double beyond float's range,
      // such as 1e39, is undefined.
      if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
        values_[key] = static_cast<float>(d);
        continue;
      }
    } else if (value.is_string()) {
      values_[key] = value.get<std::string>();
      continue;
    }
    // Booleans, nulls, arrays, objects and out-of-range numbers end here. The file keeps the
    // dropped key until the next Save, which writes the map alone.
    log::Error(
        "settings " + path_ + ": dropped key '" + key + "' with unusable value (" + Describe(value) + ")",
        kChannel);
  }
}

bool SettingsStore::Save() {
  // An explicit object makes an empty store save as {}; a default Json would be null, which Load's
  // validator rejects.
  Json out = Json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      out[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      out[key] = FloatForJson(*f);
    } else {
      out[key] = std::get<std::string>(value);
    }
  }
  // Invalid UTF-8 in a key or string is replaced rather than thrown over.
  std::string text = out.dump(2, ' ', false, Json::error_handler_t::replace);
  text += '\n';
  lastSaveOk_ = WriteTextFileAtomic(path_, text);
  if (!lastSaveOk_) log::Error("settings not saved to " + path_, kChannel);
  return lastSaveOk_;
}

void SettingsStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Unchanged values skip the disk: a slider may set the same volume every frame.
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  Save();
}

bool SettingsStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Save();
}

void SettingsStore::DeleteAll() {
  values_.clear();
  Save();
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* i = std::get_if<int>(&it->second);
  return i ? *i : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  // Large ints may round: 16777217 reads as 16777216.
  if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* s = std::get_if<std::string>(&it->second);
  return s ? *s : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
  Put(key, value);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  // Besides having no JSON form, NaN never equals itself, so Put would save it on each call. The
  // key keeps its former value.
  if (!std::isfinite(value)) {
    log::Error("settings: refused non-finite float for key '" + std::string(key) + "'", kChannel);
    return;
  }
  Put(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

}  // namespace lk
