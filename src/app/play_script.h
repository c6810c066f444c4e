#pragma once
// Play scripts: one step per line (tap, drag, wait, expect, screenshot, level, progress, ...); '#' starts a
// comment.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/math.h"

namespace lk::app {

struct ScriptStep {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
  /// The whole line as written (for messages).
  std::string text;
};

/// The lines a recording starts with, applied before the game starts: the random seed, the language, the
/// screen size and the saved files the run began on. A script with any of them plays from the game's first
/// frame and runs frames only where it waits.
struct ScriptSetup {
  std::optional<uint32_t> seed;
  std::string lang;
  int screenWidth = 0;  // 0: not given
  int screenHeight = 0;
  std::string saves;  // a data folder relative to the script's folder; empty: none
  /// True when the script has any setup line.
  bool Any() const { return seed || !lang.empty() || screenWidth > 0 || !saves.empty(); }
};

struct PlayScript {
  std::string file;
  ScriptSetup setup;
  std::vector<ScriptStep> steps;
};

/// Splits a script into its setup and its steps; words are separated by blanks, "double quotes" keep blanks
/// in one word. Returns nothing with error set (file:line: message) on an unknown verb, a missing argument, a
/// wait or level number out of range, a screenshot path that is not a safe relative path, or a setup line
/// after a step.
std::optional<PlayScript> ParsePlayScript(const std::string& text, const std::string& file,
                                          std::string* error);

/// Where "progress WORD" starts the game: levelsWon levels won from the first (a count), or a copy of a
/// saved data folder (a path, relative to the script's folder).
struct ProgressStart {
  int levelsWon = -1;  // -1 when a folder is given
  std::string folder;
};
/// Reads the word after "progress": digits are a level count, any other word not starting with a digit or
/// a sign is a folder; nothing with error set otherwise.
std::optional<ProgressStart> ParseProgress(const std::string& word, std::string* error);

/// Reads a script file; nothing with error set when it cannot be read or parsed.
std::optional<PlayScript> LoadPlayScript(const std::string& file, std::string* error);

/// The verbs a script may use, with their minimum argument counts.
struct VerbInfo {
  const char* verb;
  int minArgs;
  const char* usage;
};
const std::vector<VerbInfo>& ScriptVerbs();

/// A point "X,Y" in canvas units (640 x 1136 from the top-left); none when the word is not one.
std::optional<Vec2> ParseCanvasPoint(const std::string& word);

/// A finite number written whole in a script ("2", "0.5"); none for "nan", "inf", "1e999" or trailing text.
std::optional<double> ScriptNumber(const std::string& word);

/// The longest wait a script may ask for, in seconds (or frames at the headless frame rate).
inline constexpr double kMaxScriptWaitSeconds = 600;
inline constexpr double kMaxScriptWaitFrames = 600 * 60;

}  // namespace lk::app
