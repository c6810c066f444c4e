#pragma once
// Read-only configuration (account identifiers and the like) from a flat JSON object.
#include <map>
#include <string>
#include <string_view>

namespace lk {

class ConfigFile {
 public:
  ConfigFile() = default;

  /// Reads the JSON object at the path; false (logged) when missing or malformed, leaving it empty.
  bool Load(const std::string& path);
  /// A config loaded from the path (empty on failure, so every lookup gives its default).
  static ConfigFile FromPath(const std::string& path);

  /// True when the last Load succeeded.
  bool Loaded() const { return loaded_; }
  /// True when the key holds a usable value.
  bool Has(std::string_view key) const;
  /// The value under the key (strings as they are, integers as decimal text), else the default.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
  bool loaded_ = false;
};

}  // namespace lk
