/*
 * Turns a watched video into unlocked hints for the current level, and reads or sets the running
 * scene's time scale. The ad managers call RunRewardSteps first and set the speed back to 1
 * afterwards.
 */
#include "game/ads/reward_steps.h"

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "game/base/game_services.h"
#include "game/base/level.h"
#include "game/hints/tip_mgr.h"

namespace lk::game {

void RunRewardSteps(TipType kind) {
  TipMgr* tips = TipMgr::Instance();
  GameServices* game = GameServices::Get();
  Level* level = game ? game->GetCurrLevel() : nullptr;
  // Checked before any hint call, so a missing piece leaves the hints as they were.
  if (!tips || !level) {
    log::Error("reward without a hint manager or a current level: nothing unlocked", log::Channel::Game);
    return;
  }
  const int cur = level->Id;
  // TextTip takes this branch; every other kind is treated as an answer reward.
  if (kind == TipType::TextTip) {
    tips->UpdateTextTipInfo(cur);
    tips->OnClickTipBtn(false);
    tips->ChangeTiShi_Bt();
  } else {
    tips->UpdateAnwserTipInfo(cur);
    tips->OnClickCheckAnwserTipBtn();
  }
}

void SetGameSpeed(float scale) {
  if (Scene* s = Scene::Current()) s->clock().SetTimeScale(scale);
}

float GameSpeed() {
  Scene* s = Scene::Current();
  return s ? s->clock().timeScale() : 1.0f;
}

}  // namespace lk::game
