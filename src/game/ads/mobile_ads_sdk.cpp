/*
 * Holds the installed SDK in one function-local static, empty until Install; callers share
 * ownership, so a replaced SDK lives until they let go.
 */
#include "game/ads/mobile_ads_sdk.h"

namespace lk::game {
namespace {

std::shared_ptr<MobileAdsSdk>& Slot() {
  static std::shared_ptr<MobileAdsSdk> sdk;
  return sdk;
}

}  // namespace

void MobileAdsSdk::Install(std::shared_ptr<MobileAdsSdk> sdk) {
  Slot() = std::move(sdk);
}

std::shared_ptr<MobileAdsSdk> MobileAdsSdk::Installed() {
  return Slot();
}

}  // namespace lk::game
