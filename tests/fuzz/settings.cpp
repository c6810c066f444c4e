// Feeds arbitrary text to the settings store as its saved file (or only its backup) in a temporary
// folder: it opens, answers reads of every type, saves, and a second store opened on the saved file holds
// the same keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/settings_store.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lk::fuzz::SetUpOnce();
  lk::fuzz::EmptyTempFolder();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool asBackup = size > 0 && (data[size - 1] & 1);
  lk::fuzz::WriteTempFile(asBackup ? "settings.json.bak" : "settings.json", text);
  const std::string path = lk::fuzz::TempFolder() + "/settings.json";
  {
    lk::SettingsStore store(path);
    for (const char* key : {"MusicVolume", "_FirstEnterLevel", "WindowRect", "AdNoFillRate", ""}) {
      (void)store.GetInt(key, 7);
      (void)store.GetFloat(key, 0.5f);
      (void)store.GetString(key, "none");
    }
    store.SetInt("FuzzProbe", 1);
    if (store.LastSaveOk()) {
      lk::SettingsStore again(path);
      if (again.Size() != store.Size() || again.GetInt("FuzzProbe") != 1) std::abort();
    }
  }
  lk::fuzz::EndInput();
  return 0;
}
