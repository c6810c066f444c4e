/*
 * Holds what the game knows of its device: language, screen and tilt reading, each in a
 * function-local static that setters fill and getters copy out. A language name comes from the
 * override or the environment, is cut into lower-case parts and then mapped to one of five
 * languages, with English as the fallback. Setters refuse impossible screen values and keep the
 * previous ones, so readers need no checks of their own.
 */
#include "engine/platform/device.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/platform/log.h"

namespace lk {
namespace {

struct State {
  // Unset means the environment decides. SetLanguageOverride resets it on an empty name, so a
  // stored override is never empty.
  std::optional<std::string> languageOverride;
  ScreenInfo screen;
};

State& S() {
  static State s;
  return s;
}

// Changes A to Z only, whatever the C locale is, so the comparisons with lower-case literals stay
// stable.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// "zh-Hant_TW.UTF-8@x" -> parts {"zh", "hant", "tw"}: lower case, encoding and modifier dropped.
std::vector<std::string> LocaleParts(std::string_view name) {
  size_t cut = name.find_first_of(".@");
  if (cut != std::string_view::npos) name = name.substr(0, cut);
  // Starting with one empty part means parts[0] exists even for an empty name, which the callers
  // rely on.
  std::vector<std::string> parts(1);
  for (char c : name) {
    if (c == '_' || c == '-') {
      parts.emplace_back();
    } else {
      parts.back() += Lower(c);
    }
  }
  return parts;
}

// Must accept the same languages as LanguageFromName. "en" is listed so that asking for English
// does not bring the warning.
bool Known(std::string_view name) {
  std::vector<std::string> parts = LocaleParts(name);
  return parts[0] == "zh" || parts[0] == "ja" || parts[0] == "ko" || parts[0] == "en";
}

}  // namespace

Language LanguageFromName(std::string_view name) {
  std::vector<std::string> parts = LocaleParts(name);
  const std::string& lang = parts[0];
  if (lang == "ja") return Language::Japanese;
  if (lang == "ko") return Language::Korean;
  if (lang != "zh") return Language::English;
  // A script subtag decides first; otherwise the regions that write traditional characters.
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == "hant") return Language::ChineseTraditional;
    if (parts[i] == "hans") return Language::ChineseSimplified;
  }
  // Runs only after every part was checked for a script, so "zh-Hans_TW" is simplified while
  // "zh_TW" is traditional.
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") return Language::ChineseTraditional;
  }
  return Language::ChineseSimplified;
}

void SetLanguageOverride(std::string_view name) {
  if (name.empty()) {
    S().languageOverride.reset();
    return;
  }
  S().languageOverride = std::string(name);
  if (!Known(name))
    log::Warning("unknown language '" + std::string(name) + "', using English", log::Channel::General);
}

std::string LanguageName() {
  if (S().languageOverride) return *S().languageOverride;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v != nullptr && v[0] != '\0') return v;
  }
  return {};
}

Language DeviceLanguage() {
  return LanguageFromName(LanguageName());
}

const char* LanguageTag(Language language) {
  switch (language) {
    case Language::ChineseSimplified:
      return "zh-Hans";
    case Language::ChineseTraditional:
      return "zh-Hant";
    case Language::Japanese:
      return "ja";
    case Language::Korean:
      return "ko";
    case Language::English:
      return "en";
  }
  return "en";
}

void SetScreenSize(int width, int height) {
  // Checked together, so a bad height never leaves a new width beside the old height.
  if (width <= 0 || height <= 0) {
    log::Error("refused screen size " + std::to_string(width) + " x " + std::to_string(height),
               log::Channel::General);
    return;
  }
  S().screen.width = width;
  S().screen.height = height;
}

void SetScreenDpi(float dpi) {
  // NaN compares false with everything, so the test against zero alone would let it through.
  if (!std::isfinite(dpi) || dpi <= 0.0f) {
    log::Error("refused screen density " + std::to_string(dpi), log::Channel::General);
    return;
  }
  S().screen.dpi = dpi;
}

void ResetScreen() {
  S().screen = ScreenInfo{};
}
ScreenInfo Screen() {
  return S().screen;
}
int ScreenWidth() {
  return S().screen.width;
}
int ScreenHeight() {
  return S().screen.height;
}
float ScreenDpi() {
  return S().screen.dpi;
}

namespace {
std::optional<Acceleration>& AccelerometerState() {
  static std::optional<Acceleration> reading;
  return reading;
}
}  // namespace

void SetAccelerometer(std::optional<Acceleration> reading) {
  AccelerometerState() = reading;
}

std::optional<Acceleration> AccelerometerReading() {
  return AccelerometerState();
}

}  // namespace lk
