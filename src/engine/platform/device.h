#pragma once
// What the game asks of the device: its language, the screen's size and density, and its tilt sensor.
#include <optional>
#include <string>
#include <string_view>

namespace lk {

enum class Language { ChineseSimplified, ChineseTraditional, Japanese, Korean, English };

/// Maps a language or locale name ("zh_CN.UTF-8", "zh-Hant", "ja", "C") to a language; unknown is English.
Language LanguageFromName(std::string_view name);

/// Sets the language name from the --lang option; empty goes back to the environment.
void SetLanguageOverride(std::string_view name);

/// The override if set, else the first non-empty of LC_ALL, LC_MESSAGES, LANG; empty when none is set.
std::string LanguageName();

/// The device language: LanguageFromName(LanguageName()).
Language DeviceLanguage();

/// A short stable name for logs and tests ("zh-Hans", "zh-Hant", "ja", "ko", "en").
const char* LanguageTag(Language language);

struct ScreenInfo {
  int width = 1080;
  int height = 1920;
  float dpi = 420.0f;
};

/// Sets the screen size in pixels (the backend calls it); non-positive sizes are refused (logged).
void SetScreenSize(int width, int height);
/// Sets the screen density in dots per inch; non-positive or non-finite values are refused (logged).
void SetScreenDpi(float dpi);
/// Puts the screen back to the headless default, 1080 x 1920 at 420 dpi.
void ResetScreen();
/// The current screen size and density.
ScreenInfo Screen();
/// Screen width in pixels.
int ScreenWidth();
/// Screen height in pixels.
int ScreenHeight();
/// Screen density in dots per inch.
float ScreenDpi();

/// One accelerometer reading in units of g: x to the right of the screen, y up it, z out of it.
struct Acceleration {
  float x = 0, y = 0, z = 0;
};

/// Sets the latest accelerometer reading (a backend with a sensor calls it); none: the device has none.
void SetAccelerometer(std::optional<Acceleration> reading);
/// The latest accelerometer reading, or none on a device without an accelerometer (a desktop).
std::optional<Acceleration> AccelerometerReading();

}  // namespace lk
