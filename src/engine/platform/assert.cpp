/*
 * Hands a failed assertion to the installed hook, or prints it to stderr and aborts when there is
 * none; after a hook that returns, the program runs on.
 */
#include "engine/platform/assert.h"

#include <cstdio>
#include <cstdlib>

namespace lk {
namespace {
AssertHook& Hook() {
  static AssertHook hook;
  return hook;
}
}  // namespace

void SetAssertHook(AssertHook hook) {
  Hook() = std::move(hook);
}

void AssertFailed(std::string_view expr, std::string_view file, int line) {
  if (Hook()) {
    Hook()(expr, file, line);
    return;
  }
  std::fprintf(stderr, "assertion failed: %.*s at %.*s:%d\n", static_cast<int>(expr.size()), expr.data(),
               static_cast<int>(file.size()), file.data(), line);
  std::abort();
}

}  // namespace lk
