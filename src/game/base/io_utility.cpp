/*
 * Passes the path unchanged to FileExists and returns its answer.
 */
#include "game/base/io_utility.h"

#include "engine/platform/atomic_file.h"

namespace lk::game {

bool IOUtility::isFileExists(const std::string& path) {
  return FileExists(path);
}

}  // namespace lk::game
