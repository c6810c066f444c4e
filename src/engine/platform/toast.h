#pragma once
// Short system messages ("toasts"): the game queues them, the renderer pops and draws them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

/// How long a toast stays up, in seconds (a long system toast).
inline constexpr double kToastSeconds = 3.5;

struct Toast {
  std::string text;
  double duration = kToastSeconds;
};

/// Queues a toast with the text (also written to the log, so play scripts can expect it).
void ShowToast(std::string_view text);
/// Takes the oldest queued toast, if any (the renderer calls it).
std::optional<Toast> PopToast();
/// A copy of the queued toasts, oldest first.
std::vector<Toast> PendingToasts();
/// Empties the queue.
void ClearToasts();

}  // namespace lk
