/*
 * Turns script text into setup values and a list of steps, refusing a bad line with its file and
 * number before anything is played. A line is split into words, its verb is looked up in a table
 * for the least number of arguments, the arguments are checked, and the result goes either into
 * the setup or onto the step list. Steps keep their arguments as plain words, and the runner
 * converts them again when it plays them. The number and point readers are therefore shared, so
 * both sides accept the same spellings.
 */
#include "app/play_script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/options.h"
#include "engine/platform/safe_path.h"
#include "engine/platform/text_file.h"

namespace lk::app {

// The table is built on the first call and lives until the program ends, so pointers to its
// entries stay valid. The counts are lower limits and leave out the verb: tap needs one word but
// may take three.
const std::vector<VerbInfo>& ScriptVerbs() {
  static const std::vector<VerbInfo> verbs = {
      {"level", 1, "level ID"},
      {"home", 0, "home"},
      {"tap", 1, "tap NAME | tap X Y [canvas|screen]"},
      {"hold", 2, "hold NAME SECONDS (press, keep the finger still, release)"},
      {"drag", 2, "drag FROM TO  (FROM/TO: object name, slot:N, or X,Y)"},
      {"wait", 1, "wait SECONDS | wait N frames"},
      {"expect", 1, "expect panel|shown|hidden|var|setting|log|level|inventory|position|fontsize ..."},
      {"screenshot", 1, "screenshot FILE.png [golden] (golden: compared with its expected picture)"},
      {"down", 1, "down X,Y (the pointer goes down at a canvas point; no frame runs)"},
      {"move", 1, "move X,Y (the pointer moves to a canvas point; no frame runs)"},
      {"up", 1, "up X,Y (the pointer is released at a canvas point; no frame runs)"},
      {"cancel", 1, "cancel X,Y (the press is abandoned, as when the window loses focus)"},
      {"seed", 1, "seed N (setup: the random seed)"},
      {"lang", 1, "lang CODE (setup: the interface language)"},
      {"screen", 1, "screen WxH (setup: the screen size in pixels)"},
      {"saves", 1, "saves FOLDER (setup: the game starts on a copy of this data folder)"},
      {"progress", 1, "progress N | progress FOLDER (levels 1..N won, or a saved data folder)"},
      {"restart", 0, "restart (reload the game with the same data folder)"},
      {"say", 1, "say TEXT (printed as the step runs)"},
      {"ad", 1, "ad watched|skipped|nofill (answer the advertising network)"},
      {"option", 2,
       "option TapToUse off|on | TextSize 100|125|150 | RelaxedClocks normal|half|off | ReducedMotion "
       "off|on"},
      {"hint", 2,
       "hint view offer|text|answer|none | text KEY | button SPRITE | page N M | unlocked|locked "
       "text|answer LEVEL"},
  };
  return verbs;
}

std::optional<ProgressStart> ParseProgress(const std::string& word, std::string* error) {
  // A count beyond any catalogue is refused here rather than overflowing.
  constexpr size_t kMaxDigits = 4;
  // Exactly one of the two fields is filled on success: "12" gives levelsWon 12 and an empty
  // folder, a path leaves levelsWon at -1. The runner tells the cases apart by the empty folder.
  ProgressStart start;
  if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos) {
    if (word.size() > kMaxDigits) {
      *error = "level count " + word + " is too large";
      return std::nullopt;
    }
    // With one to four digits std::stoi can neither throw nor overflow; "0007" gives 7.
    start.levelsWon = std::stoi(word);
    return start;
  }
  // A word that starts like a number but is not one, such as "3a" or "-2", is taken for a mistyped
  // count and not for a folder. The empty test comes first because word[0] is read after it.
  if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' || word[0] == '+') {
    *error = "progress needs a level count (0 or more) or a data folder, not \"" + word + "\"";
    return std::nullopt;
  }
  // The folder is read relative to the script's own folder, never outside it.
  std::string why;
  std::optional<std::string> folder = CleanRelativePath(word, &why);
  if (!folder) {
    *error = "progress folder \"" + word + "\" is refused: " + why;
    return std::nullopt;
  }
  start.folder = *folder;
  return start;
}

std::optional<double> ScriptNumber(const std::string& word) {
  if (word.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(word.c_str(), &end);
  // std::strtod stops at the first character it cannot use, so "0.5s" leaves end on the 's' and is
  // refused. It accepts "nan" and turns "1e999" into infinity, which the finite test then rejects.
  if (!end || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<Vec2> ParseCanvasPoint(const std::string& word) {
  // Only the first comma splits: "10,20" gives 10 and 20, while "1,2,3" leaves "2,3" for y, which
  // is no number.
  const size_t comma = word.find(',');
  if (comma == std::string::npos) return std::nullopt;
  std::optional<double> x = ScriptNumber(word.substr(0, comma)), y = ScriptNumber(word.substr(comma + 1));
  // Negative coordinates are allowed; the limit on size keeps the conversion to float well within
  // range.
  if (!x || !y || std::fabs(*x) > 1e6 || std::fabs(*y) > 1e6) return std::nullopt;
  return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

namespace {

// The number arguments and the output path of a step, checked before anything runs.
std::optional<std::string> CheckArguments(const ScriptStep& step) {
  // The first argument is read without a test here, so the caller must have checked the verb's
  // minimum count before.
  if (step.verb == "wait") {
    // Any second word starting with "frame" selects frames, so "frame" and "frames" both work.
    // "wait 700" exceeds the 600 seconds allowed, but "wait 700 frames" is well below 36000.
    bool frames = step.args.size() > 1 && step.args[1].rfind("frame", 0) == 0;
    double limit = frames ? kMaxScriptWaitFrames : kMaxScriptWaitSeconds;
    std::optional<double> n = ScriptNumber(step.args[0]);
    if (!n || *n < 0 || *n > limit)
      return "wait needs a number from 0 to " + std::to_string(static_cast<int>(limit));
  } else if (step.verb == "level") {
    std::optional<double> n = ScriptNumber(step.args[0]);
    // Only the form is checked here; whether such a level exists is found out when the step runs.
    if (!n || *n < 0 || *n > 1e6 || *n != std::floor(*n)) return std::string("level needs a whole level id");
  } else if (step.verb == "screenshot") {
    std::string why;
    if (!CleanRelativePath(step.args[0], &why))
      return "screenshot needs a relative path inside the folder (" + why + ")";
    if (step.args.size() > 1 && step.args[1] != "golden")
      return std::string("screenshot FILE takes only \"golden\" after it");
  } else if (step.verb == "down" || step.verb == "move" || step.verb == "up" || step.verb == "cancel") {
    if (!ParseCanvasPoint(step.args[0])) return step.verb + " needs a canvas point X,Y";
  }
  return std::nullopt;
}

// These names must agree with the branches of ReadSetup, whose last branch takes whatever is left
// as the saves folder. A verb added only here would be stored as a folder.
bool IsSetupVerb(const std::string& verb) {
  return verb == "seed" || verb == "lang" || verb == "screen" || verb == "saves";
}

// A setup line into the script's setup; the message when its value is bad.
std::optional<std::string> ReadSetup(const ScriptStep& step, ScriptSetup* setup) {
  const std::string& v = step.args[0];
  if (step.verb == "seed") {
    std::optional<double> n = ScriptNumber(v);
    // A double holds all 32-bit whole numbers exactly, so the comparison with its floor is
    // reliable and the cast below loses nothing.
    if (!n || *n < 0 || *n > 4294967295.0 || *n != std::floor(*n))
      return "seed needs a whole number from 0 to 4294967295";
    setup->seed = static_cast<uint32_t>(*n);
  } else if (step.verb == "lang") {
    setup->lang = v;
  } else if (step.verb == "screen") {
    if (!ParseScreenSize(v.c_str(), &setup->screenWidth, &setup->screenHeight))
      return std::string("screen needs WIDTHxHEIGHT in pixels");
  } else {
    std::string why;
    if (!CleanRelativePath(v, &why)) return "saves needs a folder inside the script's folder (" + why + ")";
    setup->saves = v;
  }
  return std::nullopt;
}

// Quotes may open in the middle of a word and are dropped: a"b c"d becomes the single word ab cd.
// There is no escape for a quote character inside quotes.
std::vector<std::string> SplitWords(const std::string& line, bool* unterminated) {
  std::vector<std::string> words;
  std::string cur;
  bool inQuote = false, have = false;
  for (char ch : line) {
    if (inQuote) {
      if (ch == '"')
        inQuote = false;
      else
        cur += ch;
    } else if (ch == '"') {
      inQuote = true;
      // Remembers that a quote was opened, so that "" still yields an empty word although cur has
      // no characters.
      have = true;
    } else if (ch == ' ' || ch == '\t') {
      // A run of several blanks finds cur empty after the first one and adds no empty words.
      if (have || !cur.empty()) words.push_back(cur);
      cur.clear();
      have = false;
    } else {
      cur += ch;
    }
  }
  // The last word has no blank after it to push it.
  if (have || !cur.empty()) words.push_back(cur);
  *unterminated = inQuote;
  return words;
}
}  // namespace

std::optional<PlayScript> ParsePlayScript(const std::string& text, const std::string& file,
                                          std::string* error) {
  PlayScript script;
  script.file = file;
  std::istringstream in(StripUtf8Bom(text));
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // std::getline removes only the line feed, so a carriage return would otherwise stick to the
    // last word.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    size_t first = raw.find_first_not_of(" \t");
    // A '#' starts a comment only as the first character that is not blank; further along it is an
    // ordinary part of a word.
    if (first == std::string::npos || raw[first] == '#') continue;
    bool unterminated = false;
    std::vector<std::string> words = SplitWords(raw.substr(first), &unterminated);
    auto fail = [&](const std::string& why) {
      *error = file + ":" + std::to_string(lineNo) + ": " + why + ": " + raw;
      return std::nullopt;
    };
    if (unterminated) return fail("unterminated quote");
    ScriptStep step;
    step.line = lineNo;
    step.text = raw.substr(first);
    // There is at least one word: the line has a character that is not blank, and an unclosed
    // quote has already returned.
    step.verb = words[0];
    step.args.assign(words.begin() + 1, words.end());
    const VerbInfo* info = nullptr;
    for (const auto& v : ScriptVerbs())
      if (step.verb == v.verb) info = &v;
    if (!info) return fail("unknown step \"" + step.verb + "\"");
    // This must come before the checks below, which read the first argument directly.
    if (static_cast<int>(step.args.size()) < info->minArgs) return fail(std::string("usage: ") + info->usage);
    std::string why;
    // Parsed only to find mistakes early; the runner reads the word again when the step is played.
    if (step.verb == "progress" && !ParseProgress(step.args[0], &why)) return fail(why);
    if (auto argError = CheckArguments(step)) return fail(*argError);
    if (IsSetupVerb(step.verb)) {
      // Setup is applied before the game starts, so it cannot take effect once a step has been
      // listed.
      if (!script.steps.empty())
        return fail("setup lines (seed, lang, screen, saves) come before every step");
      if (auto setupError = ReadSetup(step, &script.setup)) return fail(*setupError);
      continue;
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

std::optional<PlayScript> LoadPlayScript(const std::string& file, std::string* error) {
  std::optional<std::string> text = ReadTextFile(file);
  if (!text) {
    *error = "cannot read the script " + file;
    return std::nullopt;
  }
  return ParsePlayScript(*text, file, error);
}

}  // namespace lk::app
