#pragma once
// Key-value settings (int, float, string) kept in one JSON file, saved atomically on every change.
//
// Types stay distinct: a key holds exactly one of the three. Reading across types:
//  - GetFloat of an int key returns the int's value (a volume stored as 1 reads as 1.0);
//  - GetInt of a float key returns the default (no silent truncation);
//  - GetString of a number key, and GetInt/GetFloat of a string key, return the default.
// Setting a key with another type replaces its type.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace lk {

class SettingsStore {
 public:
  /// The name of the settings file in the data folder.
  static constexpr std::string_view kFileName = "settings.json";

  /// Opens the store saved at the path: the file, else its backup, else empty (damage is logged).
  explicit SettingsStore(std::string path);

  /// The app-wide store in the data folder; reopened on its own when the data folder changes.
  static SettingsStore& Global();
  /// Drops the global store so the next Global() reads the file again (a "restart" for tests).
  static void ReopenGlobal();

  /// True when the key holds a value of any type.
  bool HasKey(std::string_view key) const;
  /// Removes the key (and saves) when present.
  void DeleteKey(std::string_view key);
  /// Removes every key and saves.
  void DeleteAll();

  /// The int under the key, else the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// The float (or int, converted) under the key, else the default.
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  /// The string under the key, else the default.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  /// Stores an int and saves.
  void SetInt(std::string_view key, int value);
  /// Stores a finite float and saves; NaN and infinities are refused (logged).
  void SetFloat(std::string_view key, float value);
  /// Stores a string and saves.
  void SetString(std::string_view key, std::string_view value);

  /// Writes the store to its file now; false (logged) when the write failed.
  bool Save();
  /// False after a save that failed, until one succeeds.
  bool LastSaveOk() const { return lastSaveOk_; }
  /// The file the store saves to.
  const std::string& Path() const { return path_; }
  /// Number of keys.
  size_t Size() const { return values_.size(); }

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  void Put(std::string_view key, Value value);

  std::string path_;
  std::map<std::string, Value, std::less<>> values_;
  bool lastSaveOk_ = true;
};

}  // namespace lk
