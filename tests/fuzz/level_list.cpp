// Feeds arbitrary text to the level list reader; a list it accepts must survive its own saved form: the
// serialised list reads back to the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "game/base/level.h"

namespace {
bool Same(const lk::game::Level& a, const lk::game::Level& b) {
  return a.Id == b.Id && a.Name == b.Name && a.KeySprites == b.KeySprites &&
         a.UsedUnLockNewLv == b.UsedUnLockNewLv && a.Pass == b.Pass && a.SizeType == b.SizeType &&
         a.NeedTime == b.NeedTime && a.UnLock == b.UnLock;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lk::fuzz::SetUpOnce();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto levels = lk::game::ParseLevelList(text, &error)) {
    lk::game::LevelList list;
    for (const auto& l : *levels) {
      list.push_back(std::make_unique<lk::game::Level>(l));
      (void)l.ToString();
    }
    auto again = lk::game::ParseLevelList(lk::game::SerializeLevelList(list), &error);
    if (!again || again->size() != levels->size()) std::abort();
    for (size_t i = 0; i < levels->size(); ++i)
      if (!Same((*levels)[i], (*again)[i])) std::abort();
  }
  lk::fuzz::EndInput();
  return 0;
}
