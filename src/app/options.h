#pragma once
// Command-line options of the latchkey executable.
#include <cstdint>
#include <optional>
#include <string>

namespace lk::app {

struct Options {
  bool headless = false;
  int frames = -1;    // -1: run until quit (window) or until the script ends
  std::string scene;  // a scene file; empty: the main scene
  std::string script;
  std::string screenshot;
  std::string screenshotDir;
  std::string dataDir;
  std::string lang;
  std::string assets;
  std::string extraAssets;  // a resource folder searched before the others (--extra-assets DIR: fixtures)
  int level = 0;
  int screenWidth = 1080;  // headless screen size in pixels (--screen WxH)
  int screenHeight = 1920;
  bool screenGiven = false;      // --screen was given (it wins over a recording's screen line)
  std::optional<uint32_t> seed;  // the random seed (--seed N); none: taken from the clock
  int stress = 0;
  int colliders = 0;
  bool walkthrough = false;
  bool console = false;            // --console: commands from stdin while the game runs
  bool ads = true;                 // false (--ads off): the platform has no ad bridge class
  std::optional<uint32_t> monkey;  // --monkey SEED: random play from that seed, headless
  int events = 2000;               // --events N: how many actions the monkey plays
  bool help = false;
  std::string record;         // --record FILE: the run's input written as a play script
  std::string golden;         // --golden DIR: expected pictures of the script's golden screenshots
  bool updateGolden = false;  // --update-golden: write them instead of comparing
};

/// Parses argv; an unknown option or a bad value returns nothing with error set.
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error);
/// Reads "WxH" with both sides whole pixels from 1 to 16384; false when it is not that.
bool ParseScreenSize(const char* text, int* width, int* height);
/// The usage text.
const char* UsageText();

}  // namespace lk::app
