#pragma once
// Bugs are assertions routed through a settable hook (tests turn them into failures).
#include <functional>
#include <string_view>

namespace lk {

using AssertHook = std::function<void(std::string_view expr, std::string_view file, int line)>;
/// Replaces the assertion hook; the default prints and aborts.
void SetAssertHook(AssertHook hook);
/// Called by LK_ASSERT on failure.
void AssertFailed(std::string_view expr, std::string_view file, int line);

}  // namespace lk

#define LK_ASSERT(cond) ((cond) ? (void)0 : ::lk::AssertFailed(#cond, __FILE__, __LINE__))
