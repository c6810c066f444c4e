// Feeds arbitrary text to the hint lists: the reader and its saved form (a list it accepts reads back the
// same), then the whole loading rule with the input as the saved copy or as its backup beside a shipped
// list (set aside when damaged, completed from the shipped list when short), all inside a temporary folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/data_folder.h"
#include "engine/res/resources.h"
#include "fuzz_support.h"
#include "game/hints/tip.h"
#include "game/hints/tip_file.h"

namespace {
constexpr const char* kShipped =
    R"([{"Id":1,"Level":1,"TipImg":"","UnLock":false},{"Id":2,"Level":2,"TipImg":"","UnLock":false}])";

void CheckRoundTrip(const std::string& text) {
  std::string error;
  auto tips = lk::game::ParseTipList(text, &error);
  if (!tips) return;
  auto again = lk::game::ParseTipList(lk::game::SerializeTipList(*tips), &error);
  if (!again || again->size() != tips->size()) std::abort();
  for (size_t i = 0; i < tips->size(); ++i) {
    const auto &a = *(*tips)[i], &b = *(*again)[i];
    if (a.Id != b.Id || a.Level != b.Level || a.TipImg != b.TipImg || a.UnLock != b.UnLock) std::abort();
    (void)a.ToString();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lk::fuzz::SetUpOnce();
  static const bool ready = [] {
    lk::fuzz::EmptyTempFolder();
    lk::Resources::Global().SetRoots({lk::fuzz::TempFolder() + "/res"});
    lk::SetDataFolder(lk::fuzz::TempFolder() + "/data");
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip(text);

  lk::fuzz::EmptyTempFolder();
  lk::Resources::Global().ClearCache();
  lk::fuzz::WriteTempFile("res/Jsons/TextTip.json", kShipped);
  // The last byte chooses whether the input is the saved copy or only its backup.
  const bool asBackup = size > 0 && (data[size - 1] & 1);
  lk::fuzz::WriteTempFile(asBackup ? "data/TextTip.json.bak" : "data/TextTip.json", text);
  lk::game::TipFile file("Jsons/TextTip", "/TextTip.json");
  lk::game::TipList tips = file.Load();
  if (tips.size() < 2) std::abort();  // the shipped list's hints are always there
  lk::fuzz::EndInput();
  return 0;
}
