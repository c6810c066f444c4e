/*
 * Switches an animator on or off as one step of a flowchart and, with needRevert, puts a stored
 * sprite back on the renderer of the animator's own object. The flow continues only when the work
 * needRevert asks for could be done.
 */
#include "game/commands/control_play_anim.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/command_util.h"

namespace lk::game {

void ControlPlayAnim::OnEnter() {
  // Without needRevert a missing animator is no error: the switch is skipped and the block goes
  // on.
  Animator* a = animator.Get(this).Get();
  if (a) a->SetEnabled(IsPlay.Get(this));
  if (needRevert) {
    if (!a) {
      log::Error(Describe() + ": needRevert without an animator; the block waits here", log::Channel::Flow);
      return;
    }
    SpriteRenderer* renderer = a->gameObject()->GetComponent<SpriteRenderer>();
    // The animator has already been switched at this point, so this return leaves that change in
    // place.
    if (!renderer) {
      log::Error(Describe() + ": no SpriteRenderer on '" + a->gameObject()->name() +
                     "' to put oriSprite back on; the block waits here",
                 log::Channel::Flow);
      return;
    }
    renderer->sprite = oriSprite;
  }
  Continue();
}

std::string ControlPlayAnim::GetSummary() const {
  Animator* a = QuietValue(animator, this).Get();
  if (!a) return "Error: No animator selected";
  return a->gameObject()->name() + " IsPlay: " + BoolText(QuietValue(IsPlay, this));
}

void ControlPlayAnim::Reflect(TypeBuilder<ControlPlayAnim>& t) {
  t.Field("animator", &ControlPlayAnim::animator)
      .Field("oriSprite", &ControlPlayAnim::oriSprite)
      .Field("IsPlay", &ControlPlayAnim::IsPlay)
      .Field("needRevert", &ControlPlayAnim::needRevert);
}

}  // namespace lk::game
