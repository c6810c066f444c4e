/*
 * Counts down a level's time and turns the hand with it. Begin stores the duration, flowchart and
 * block; Update adds scaled time while the clock's own object is the front panel, then starts the
 * block when the duration is reached. Stop and Reset clear running_, so a countdown ended by them
 * starts no block.
 */
#include "game/ui/level_clock.h"

#include <algorithm>
#include <cmath>

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "game/base/block_start.h"
#include "game/base/player_options.h"
#include "game/ui/top_panel.h"
#include "game/ui/ui_manager.h"

namespace lk::game {

LevelClock* LevelClock::Instance() {
  Scene* scene = Scene::Current();
  GameObject* go = scene ? scene->Find(std::string(UIPanelTypeName(UIPanelType::Top_Panel))) : nullptr;
  return go ? go->GetComponent<LevelClock>() : nullptr;
}

Transform* LevelClock::Hand() const {
  const Top_Panel* top = gameObject()->GetComponent<Top_Panel>();
  const Image* hand = top ? top->Zhen_Img.Get() : nullptr;
  return hand ? hand->transform() : nullptr;
}

void LevelClock::ShowHand() const {
  // Clockwise, one turn for the whole countdown.
  const float done = seconds_ > 0 ? std::min(1.0f, elapsed_ / seconds_) : 1.0f;
  // With 15 of 60 seconds gone, done is 0.25 and the angle -90. The cap at 1 keeps a long last
  // frame from turning the hand past twelve.
  if (Transform* hand = Hand()) hand->SetLocalEulerAngles({0, 0, -360.0f * done});
}

void LevelClock::Begin(float seconds, lk::Flowchart* flowchart, const std::string& timeUpBlock) {
  // A refused value returns before any field changes, so a countdown already running goes on with
  // its own block.
  if (!std::isfinite(seconds) || seconds <= 0) {
    log::DataError("level clock: " + std::to_string(seconds) + " seconds is no countdown; the clock stays",
                   log::Channel::Game);
    return;
  }
  seconds_ = seconds;
  elapsed_ = 0;
  flowchart_ = flowchart;
  timeUpBlock_ = timeUpBlock;
  running_ = true;
  ShowHand();
}

void LevelClock::Stop() {
  running_ = false;
}

void LevelClock::Reset() {
  running_ = false;
  seconds_ = 0;
  elapsed_ = 0;
  if (Transform* hand = Hand()) hand->SetLocalEulerAngles({0, 0, 0});
}

float LevelClock::SecondsLeft() const {
  return running_ ? std::max(0.0f, seconds_ - elapsed_) : 0.0f;
}

void LevelClock::Update() {
  if (!running_) return;
  BasePanel* front = UIManager::Instance().TopPanel();
  // Objects are compared, not components, because the panel and this clock are separate components
  // on one object.
  if (!front || front->gameObject() != gameObject()) return;
  Scene* s = scene();
  // At a rate of 0.5, a 60 second countdown takes 120 seconds of scene time.
  elapsed_ += (s ? s->clock().deltaTime() : 0.0f) * PlayerOptions::ClockRate();
  ShowHand();
  if (elapsed_ < seconds_) return;
  // Cleared before the block starts, so that a Begin called from that block is not cancelled here.
  running_ = false;
  log::Info("level clock: time is up", log::Channel::Game);
  StartBlockIn(flowchart_.Get(), timeUpBlock_);
}

void LevelClock::Reflect(TypeBuilder<LevelClock>& t) {
  t.Method("Stop", &LevelClock::Stop).Method("Reset", &LevelClock::Reset);
}

}  // namespace lk::game
