/*
 * Runs a tween as one step of a flow. OnEnter settles the target, fills a TweenDef and hands it to
 * the subclass's DoTween; later the tween's completion message reaches OnTweenComplete, which
 * resumes the block. CompletionArgument ties the two halves together: it is sent with the tween
 * and compared on arrival, so a message from another command or another execution is ignored.
 */
#include "flow/tween_command.h"

#include "engine/object/scene.h"
#include "engine/platform/log.h"

namespace lk {

std::string TweenCommand::CompletionArgument() const {
  // Id index 12, generation 3 and token 7 give "12:3:7"; the colons keep 1 and 23 apart from 12
  // and 3.
  return std::to_string(Id().index) + ":" + std::to_string(Id().generation) + ":" +
         std::to_string(ExecutionToken());
}

void TweenCommand::ApplyDurationMode(TweenDef& def) const {
  if (durationMode != TweenDurationMode::Speed) return;
  // The number is carried over unconverted: a duration of 4 becomes a speed of 4.
  def.useSpeed = true;
  def.speed = def.duration;
}

void TweenCommand::OnEnter() {
  const std::string byName = targetObjectName.Get(this);
  if (!byName.empty()) {
    Scene* s = scene();
    // A name that finds nothing stores an empty reference, so the command continues below instead
    // of tweening an earlier target.
    targetObject.Set(this, Ref<GameObject>(s ? s->Find(byName) : nullptr));
  }
  GameObject* target = targetObject.Get(this).Get();
  if (!target) {
    Continue();
    return;
  }
  TweenManager* tweens = TweenManager::Current();
  if (!tweens) {
    log::Error(Describe() + ": no tween manager; going on", log::Channel::Flow);
    Continue();
    return;
  }
  if (stopPreviousTweens) tweens->StopAll(TweenQuery(target), true);

  TweenDef def;
  def.name = tweenName.Get(this);
  def.duration = duration.Get(this);
  def.ease = easeType;
  def.loop = loopType;
  def.messageTarget = gameObject();
  def.onCompleteMessage = kCompleteMessage;
  def.onCompleteArgument = CompletionArgument();
  // Both are taken before DoTween because a tween that finishes inside it may move the flow on or
  // destroy this command. The reference is tested first, since reading the token needs a live
  // command.
  Ref<Command> self(this);
  const uint64_t token = ExecutionToken();
  TweenHandle h = DoTween(target, std::move(def));
  if (!self || ExecutionToken() != token) return;  // the tween finished at once and we went on already
  if (!waitUntilFinished || !h) Continue();
}

void TweenCommand::OnTweenComplete(const std::string& argument) {
  // Without waitUntilFinished the command has continued already, and a late message must not
  // continue it twice.
  if (waitUntilFinished && IsExecuting() && argument == CompletionArgument()) Continue();
}

std::string TweenCommand::GetSummary() const {
  // The name comes before the object because OnEnter lets a non-empty name replace the object.
  if (!targetObjectName.IsBound() && !targetObjectName.value.empty()) return targetObjectName.value;
  if (targetObjectName.IsBound()) return targetObjectName.ToString();
  if (targetObject.IsBound()) return targetObject.ToString();
  if (targetObject.value) return targetObject.value->name();
  return "Error: No target object selected";
}

void TweenCommand::Reflect(TypeBuilder<TweenCommand>& t) {
  t.Field("targetObject", &TweenCommand::targetObject)
      .Field("targetObjectName", &TweenCommand::targetObjectName)
      .Field("tweenName", &TweenCommand::tweenName)
      .Field("durationMode", &TweenCommand::durationMode)
      .Field("duration", &TweenCommand::duration)
      .Field("easeType", &TweenCommand::easeType)
      .Field("loopType", &TweenCommand::loopType)
      .Field("stopPreviousTweens", &TweenCommand::stopPreviousTweens)
      .Field("waitUntilFinished", &TweenCommand::waitUntilFinished)
      .Method(kCompleteMessage, &TweenCommand::OnTweenComplete);
}

}  // namespace lk
