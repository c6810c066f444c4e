/*
 * Looks up a scene object by name and sends it a message, directly or through a timed call, while
 * the block continues without waiting.
 */
#include "game/commands/call_method_by_name.h"

#include "engine/object/scene.h"
#include "game/base/command_util.h"

namespace lk::game {

void CallMethodByName::OnEnter() {
  Scene* s = scene();
  // Set afresh on each enter, so a reference stored earlier is replaced, and cleared if the name
  // is empty or there is no scene.
  targetObject = s && !targetObjectName.empty() ? s->Find(targetObjectName) : nullptr;
  if (targetObject && !methodName.Get(this).empty()) {
    if (Approximately(delay, 0))
      CallTheMethod();
    else
      Invoke("CallTheMethod", delay);  // a timed call on this command: it ends with the level's objects
  }
  Continue();
}

void CallMethodByName::CallTheMethod() {
  // Checked again because the object may have gone during the delay.
  GameObject* go = targetObject.Get();
  if (!go) return;
  go->SendMessage(methodName.Get(this), value.Get(this));
}

std::string CallMethodByName::GetSummary() const {
  if (targetObjectName.empty()) return "Error: No target GameObject specified";
  // A bound name is not reported as empty, because its text comes from the variable at run time.
  if (!methodName.IsBound() && methodName.value.empty()) return "Error: No named method specified";
  return targetObjectName + " : " + TextOf(methodName) + " : " + TextOf(value);
}

// OnEnter passes the text "CallTheMethod" to Invoke, so it must stay the same as the name
// registered here.
void CallMethodByName::Reflect(TypeBuilder<CallMethodByName>& t) {
  t.Field("targetObject", &CallMethodByName::targetObject)
      .Field("targetObjectName", &CallMethodByName::targetObjectName)
      .Field("value", &CallMethodByName::value)
      .Field("methodName", &CallMethodByName::methodName)
      .Field("delay", &CallMethodByName::delay)
      .Method("CallTheMethod", &CallMethodByName::CallTheMethod);
}

}  // namespace lk::game
