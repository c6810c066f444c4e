#pragma once
// The app's writable data folder: saves, hint lists and settings live here.
#include <optional>
#include <string>
#include <string_view>

namespace lk {

/// Uses the given folder (the --data-dir option); relative paths are made absolute; empty restores the
/// default.
void SetDataFolder(const std::string& path);

/// The folder chosen when none is set: $XDG_DATA_HOME/latchkey, else ~/.local/share/latchkey.
std::string DefaultDataFolder();

/// The data folder as an absolute path, created on first use.
std::string DataFolder();

/// A name joined under the data folder ("/Level.json" counts as relative); none when it would climb out.
std::optional<std::string> PathInData(std::string_view name);

}  // namespace lk
