// Feeds arbitrary text to the play-script parser: it returns steps or an error naming the line, every
// step's verb is a known one with enough words, and the number and progress readers take every word.
#include "app/play_script.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lk::fuzz::SetUpOnce();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = lk::app::ParsePlayScript(text, "fuzz.play", &error);
  if (!script) {
    if (error.empty()) std::abort();
  } else {
    for (const lk::app::ScriptStep& step : script->steps) {
      bool known = false;
      for (const auto& verb : lk::app::ScriptVerbs())
        known |= step.verb == verb.verb && static_cast<int>(step.args.size()) >= verb.minArgs;
      if (!known) std::abort();
      for (const std::string& word : step.args) {
        if (auto n = lk::app::ScriptNumber(word); n && !std::isfinite(*n)) std::abort();
        (void)lk::app::ParseProgress(word, &error);
      }
    }
  }
  lk::fuzz::EndInput();
  return 0;
}
