#include "game/localization/save_failure_text.h"

#include <cerrno>

#include "game/localization/lt_localization.h"

namespace lk::game {

const char* SaveFailureKey(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return "SaveFailedDiskFull";
    case EROFS:
    case EACCES:
    case EPERM:
      return "SaveFailedReadOnly";
    default:
      return "SaveFailed";
  }
}

std::string SaveFailureText(int err) {
  const std::string key = SaveFailureKey(err);
  std::string text = LTLocalization::GetText(key);
  // A table without the row still tells the player something readable.
  if (text.rfind(LTLocalization::kNoDefine, 0) == 0) return "Progress could not be saved.";
  return text;
}

}  // namespace lk::game
