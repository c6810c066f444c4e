/*
 * Walks argv once from left to right and turns it into an Options value. A word is matched against
 * a chain of known names, and small lambdas fetch the word after it, convert it and write the
 * message when that fails. The first bad word ends the parse, so the caller gets either a complete
 * Options or nothing plus one message. All numbers go through one strict converter, and the screen
 * size reader also serves the screen line of play scripts.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace lk::app {
namespace {
// The whole range from s to end must be one number. std::from_chars skips no blanks and takes no
// plus sign, and for an unsigned type it refuses a minus sign as well.
template <class T>
bool ParseNumber(const char* s, const char* end, T* out) {
  // The error code catches empty text and values too large for T; the pointer test catches
  // leftovers. "12px" converts to 12 but stops at 'p', so the result is false although out already
  // holds 12. Callers must therefore look at out only after true.
  auto r = std::from_chars(s, end, *out);
  return r.ec == std::errc() && r.ptr == end;
}
bool ParseInt(const char* s, int* out) {
  return ParseNumber(s, s + std::strlen(s), out);
}
}  // namespace

bool ParseScreenSize(const char* s, int* w, int* h) {
  const char* end = s + std::strlen(s);
  // The first x splits the text: "1080x1920" gives 1080 before it and 1920 after it. With a second
  // x, as in "10x20x30", the height part is "20x30" and the strict number reader refuses it.
  const char* x = std::find_if(s, end, [](char c) { return c == 'x' || c == 'X'; });
  if (x == end || !ParseNumber(s, x, w) || !ParseNumber(x + 1, end, h)) return false;
  // The sides are already stored when the range is tested, so w and h may hold refused values
  // after false.
  return *w >= 1 && *h >= 1 && *w <= 16384 && *h <= 16384;
}

const char* UsageText() {
  return "usage: latchkey [options]\n"
         "  --headless            run without a window (fixed 1/60 s frames)\n"
         "  --frames N            run N frames, then exit\n"
         "  --scene FILE          load this scene file instead of the main scene\n"
         "  --script FILE         play a script of taps, drags, waits and expectations\n"
         "  --screenshot FILE     write a PNG of the last frame\n"
         "  --screenshot-dir DIR  folder for script screenshots\n"
         "  --data-dir DIR        folder for saves and settings\n"
         "  --lang CODE           interface language (zh_CN, zh_TW, ja, ko, en)\n"
         "  --level ID            play that level directly (test mode)\n"
         "  --assets DIR          resource folder (holds Jsons/, Sprites/, ...)\n"
         "  --extra-assets DIR    a resource folder searched before the game's own (test fixtures)\n"
         "  --screen WxH          headless screen size in pixels (default 1080x1920)\n"
         "  --seed N              seed of the random generator (default: from the clock)\n"
         "  --ads on|off          off: no advertising network (the game runs without the ad bridge)\n"
         "  --record FILE         write the run's input as a play script that --script replays (F12 in the\n"
         "                        window also writes a bug report into the data folder)\n"
         "  --golden DIR          compare the script's golden screenshots with the pictures in DIR\n"
         "  --update-golden       write the golden screenshots into the --golden folder instead\n"
         "  --walkthrough         play the bundled walkthrough headless\n"
         "  --console             read console commands from stdin while the game runs (help lists them)\n"
         "  --monkey SEED         play at random from the seed, headless, and report problems\n"
         "  --events N            number of monkey actions (default 2000)\n"
         "  --stress N            sprite stress scene with N sprites\n"
         "  --colliders M         add M trigger colliders to the stress scene\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next word whatever it looks like, even one that begins with dashes. Moving i on
    // through the captured reference keeps the loop from reading that word again as an option.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        *error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    auto intValue = [&](const char* name, int* out) {
      const char* v = value(name);
      if (!v) return false;
      // Negative numbers are refused for all options read here, so the -1 that means "no frame
      // limit" can only come from the default.
      if (!ParseInt(v, out) || *out < 0) {
        *error = std::string(name) + " needs a whole number, not \"" + v + "\"";
        return false;
      }
      return true;
    };
    auto strValue = [&](const char* name, std::string* out) {
      const char* v = value(name);
      if (!v) return false;
      *out = v;
      return true;
    };
    // The branches below only record failure in ok; the shared test after the chain turns it into
    // an empty result, with error already filled by whichever helper failed.
    bool ok = true;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--update-golden")
      o.updateGolden = true;
    else if (a == "--record")
      ok = strValue("--record", &o.record);
    else if (a == "--golden")
      ok = strValue("--golden", &o.golden);
    else if (a == "--walkthrough")
      o.walkthrough = true;
    else if (a == "--console")
      o.console = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--frames")
      ok = intValue("--frames", &o.frames);
    else if (a == "--level")
      ok = intValue("--level", &o.level);
    else if (a == "--stress")
      ok = intValue("--stress", &o.stress);
    else if (a == "--colliders")
      ok = intValue("--colliders", &o.colliders);
    else if (a == "--screen") {
      const char* v = value("--screen");
      ok = v != nullptr;
      // A missing value has set its own message, so the size is parsed only when there is text;
      // otherwise the second message would replace the first.
      if (v && !ParseScreenSize(v, &o.screenWidth, &o.screenHeight)) {
        *error = std::string("--screen needs WIDTHxHEIGHT in pixels (such as 1080x1920), not \"") + v + "\"";
        ok = false;
      }
      o.screenGiven = ok;
    } else if (a == "--seed" || a == "--monkey") {
      // Two options share this branch because both take the full unsigned 32-bit range, which
      // intValue cannot hold. "4294967295" passes, while "4294967296" and "-1" fail in the
      // converter.
      const char* v = value(a.c_str());
      uint32_t seed = 0;
      ok = v != nullptr;
      if (v && !ParseNumber(v, v + std::strlen(v), &seed)) {
        *error = a + " needs a whole number from 0 to 4294967295, not \"" + v + "\"";
        ok = false;
      }
      // The conditional picks one of the two optionals as the target of the assignment. Storing 0
      // still makes that optional non-empty, so seed 0 stays distinct from no seed.
      if (ok) (a == "--seed" ? o.seed : o.monkey) = seed;
    } else if (a == "--events")
      ok = intValue("--events", &o.events);
    else if (a == "--scene")
      ok = strValue("--scene", &o.scene);
    else if (a == "--script")
      ok = strValue("--script", &o.script);
    else if (a == "--screenshot")
      ok = strValue("--screenshot", &o.screenshot);
    else if (a == "--screenshot-dir")
      ok = strValue("--screenshot-dir", &o.screenshotDir);
    else if (a == "--data-dir")
      ok = strValue("--data-dir", &o.dataDir);
    else if (a == "--lang")
      ok = strValue("--lang", &o.lang);
    else if (a == "--assets")
      ok = strValue("--assets", &o.assets);
    else if (a == "--extra-assets")
      ok = strValue("--extra-assets", &o.extraAssets);
    else if (a == "--ads") {
      std::string v;
      ok = strValue("--ads", &v);
      if (ok && v != "on" && v != "off") {
        *error = "--ads needs on or off, not \"" + v + "\"";
        return std::nullopt;
      }
      o.ads = v != "off";
    } else {
      *error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
    if (!ok) return std::nullopt;
  }
  return o;
}

}  // namespace lk::app
