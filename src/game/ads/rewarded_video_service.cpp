/*
 * Keeps the installed service in a function-local static, which is built on first use, so Install
 * may run before main; installing null empties the slot again.
 */
#include "game/ads/rewarded_video_service.h"

namespace lk::game {
namespace {

std::shared_ptr<RewardedVideoService>& Slot() {
  static std::shared_ptr<RewardedVideoService> service;
  return service;
}

}  // namespace

void RewardedVideoService::Install(std::shared_ptr<RewardedVideoService> service) {
  Slot() = std::move(service);
}

std::shared_ptr<RewardedVideoService> RewardedVideoService::Installed() {
  return Slot();
}

}  // namespace lk::game
