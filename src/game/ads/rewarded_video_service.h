#pragma once
// The rewarded-video ad service as VideoAdsMgr uses it: initialise, ask whether a placement is ready,
// show it and hear once how the show ended (on the main thread). A platform installs its service.
#include <functional>
#include <memory>
#include <string>

namespace lk::game {

/// How a show ended, numbered as the service numbers them.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

/// Show options: the handler called once with the result (may be empty).
struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class RewardedVideoService {
 public:
  virtual ~RewardedVideoService() = default;
  /// Starts the service for the game id.
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  /// True when the placement has a video to show.
  virtual bool IsReady(const std::string& placement) const = 0;
  /// Shows the placement; the options' handler hears the result once.
  virtual void Show(const std::string& placement, ShowOptions options) = 0;

  /// Installs the platform's service (none: no rewarded videos on this path).
  static void Install(std::shared_ptr<RewardedVideoService> service);
  /// The installed service, or none.
  static std::shared_ptr<RewardedVideoService> Installed();
};

}  // namespace lk::game
