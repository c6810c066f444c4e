#pragma once
// Links to the app store's web pages: this app's page, a recommended game's page and the maker's page.
// The store's host is a setting (the resource "Config/store", key "StoreHost").
#include <string>
#include <vector>

namespace lk::game {

/// The store's web host, "https://" and a host name; the built-in one when the setting is missing or bad.
std::string StoreHost();
/// Re-reads the store setting (tests point the resources elsewhere first).
void ReloadStoreSettings();

/// host + "/store/apps/details?id=" + the package name, which is percent-encoded beyond [A-Za-z0-9._~-].
std::string StoreAppUrl(const std::string& host, const std::string& packName);
/// host + "/store/apps/dev?id=" + the developer id, percent-encoded the same way.
std::string StoreDeveloperUrl(const std::string& host, const std::string& developerId);

/// The recommended-game slot a button name stands for: "ad (1)" or "More1" 0, ... "ad (4)" or "More4" 3;
/// -1 for any other name (compared exactly).
int RecommendedGameIndex(const std::string& buttonName);
/// The package name of that button: the entry of its slot, or empty for another name or a missing entry.
std::string RecommendedPackName(const std::string& buttonName, const std::vector<std::string>& packNames);

}  // namespace lk::game
