#pragma once
// The player-facing message of a save that failed, in the player's language, by the cause of the failure.
#include <string>

namespace lk::game {

/// The text table key for a failed save with that errno value (disk full, read-only folder, or other).
const char* SaveFailureKey(int err);

/// The message for a failed save with that errno value, from the text table in the language in use.
std::string SaveFailureText(int err);

}  // namespace lk::game
