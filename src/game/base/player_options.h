#pragma once
// The options a player sets in the menu so that more people can play: tap to use items, larger hint
// texts, relaxed clocks and reduced motion. They live in the settings store (so they survive a restart);
// every reader asks here, and a change is applied at once (the tween engine's motion switch).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lk::game {

/// How timed levels run their clock.
enum class ClockPace { Normal = 0, Half = 1, Off = 2 };

class PlayerOptions {
 public:
  /// Settings-store keys (and the names play scripts and the menu use).
  static constexpr const char* kTapToUse = "TapToUse";            // 0 off, 1 on
  static constexpr const char* kTextSize = "TextSize";            // 100, 125 or 150 (percent)
  static constexpr const char* kRelaxedClocks = "RelaxedClocks";  // 0 normal, 1 half speed, 2 off
  static constexpr const char* kReducedMotion = "ReducedMotion";  // 0 off, 1 on

  /// Tap a slot, then a target, to do what a drag does.
  static bool TapToUse();
  /// The size of hint texts and captions as a factor (1, 1.25 or 1.5).
  static float TextScale();
  /// The pace of level clocks.
  static ClockPace Clocks();
  /// Game seconds a level clock counts per game second (1, 0.5 or 0).
  static float ClockRate();
  /// Camera pans and panel slides jump; the held item's wobble shows as colour.
  static bool ReducedMotion();

  /// The option names, in menu order.
  static const std::vector<std::string>& Names();
  /// The words an option's values are written with ("off", "on"; "100", "125", "150"; "normal",
  /// "half", "off"), in the order the menu steps through them.
  static const std::vector<std::string>& ValueWords(std::string_view option);
  /// The word of the option's value in force; empty for an unknown option.
  static std::string Current(std::string_view option);
  /// Sets an option by its word, saves it and applies it; false with error set for an unknown option or
  /// value (nothing changes then).
  static bool Set(std::string_view option, std::string_view word, std::string* error);
  /// Steps the option to its next value (after the last: the first); returns the new word.
  static std::string Next(std::string_view option);
  /// Applies the options that switch something outside their readers (the tween engine's motion switch);
  /// run at start-up and after every change.
  static void Apply();
};

}  // namespace lk::game
