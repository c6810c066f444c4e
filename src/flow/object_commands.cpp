/*
 * These commands share one pattern: OnEnter reads its fields through Get(this), acts on the engine
 * object or flowchart they name, and ends with Continue so that a missing target cannot stall the
 * block. GetSummary works from the fields as configured, without reading a bound variable, and
 * returns a text starting with "Error:" when something required is not filled in. Reflect ties
 * each public field to its data name.
 */
#include "flow/object_commands.h"

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "flow/flowchart.h"

namespace lk {
namespace {
// A bound field shows its binding, since the object is only known when the command runs; otherwise
// the name of the fixed object is used. The fallback is returned only when there is neither, a
// case the callers here rule out first, which is why they pass an empty string.
std::string NameOr(const ObjectData& d, const char* missing) {
  if (d.IsBound()) return d.ToString();
  return d.value ? d.value->name() : missing;
}
}  // namespace

// ---- Set Active ----

void SetActive::OnEnter() {
  // The first Get reads the field, fixed or bound, as a reference; the second turns that into a
  // raw pointer that is null when there is no object.
  GameObject* go = targetGameObject.Get(this).Get();
  if (go)
    go->SetActive(activeState.Get(this));
  else
    log::Warning(Describe() + ": no object to set active", log::Channel::Flow);
  // Deactivating the flowchart's own object stops this block; Continue then does nothing.
  Continue();
}

std::string SetActive::GetSummary() const {
  // A bound target passes this test even if its variable turns out to hold no object; OnEnter
  // deals with that when the command runs.
  if (!targetGameObject.IsBound() && !targetGameObject.value) return "Error: No game object selected";
  return NameOr(targetGameObject, "") + " = " + activeState.ToString();
}

void SetActive::Reflect(TypeBuilder<SetActive>& t) {
  t.Field("targetGameObject", &SetActive::targetGameObject).Field("activeState", &SetActive::activeState);
}

// ---- Destroy ----

void DestroyCommand::OnEnter() {
  GameObject* go = targetGameObject.Get(this).Get();
  // Destruction goes through the scene that owns the object, so an object outside a scene is
  // logged in the same way as a missing one.
  if (go && go->scene())
    go->scene()->Destroy(go);
  else
    log::Warning(Describe() + ": no object to destroy", log::Channel::Flow);
  Continue();
}

std::string DestroyCommand::GetSummary() const {
  if (!targetGameObject.IsBound() && !targetGameObject.value) return "Error: No game object selected";
  return NameOr(targetGameObject, "");
}

void DestroyCommand::Reflect(TypeBuilder<DestroyCommand>& t) {
  t.Field("targetGameObject", &DestroyCommand::targetGameObject);
}

// ---- Set Sprite Order ----

void SetSpriteOrder::OnEnter() {
  // The order is read once before the loop, so every renderer in the list gets the same number.
  const int order = orderInLayer.Get(this);
  for (const auto& s : targetSprites)
    if (SpriteRenderer* r = s.Get()) r->sortingOrder = order;
  Continue();
}

std::string SetSpriteOrder::GetSummary() const {
  if (targetSprites.empty()) return "Error: No sprites selected";
  std::string s;
  for (const auto& r : targetSprites) {
    // One empty entry makes the whole summary an error, while OnEnter skips that entry and still
    // sets the others.
    if (!r) return "Error: A sprite renderer is missing";
    // The separator goes in front of a name only when there is text already: sprites A and B give
    // "A, B".
    s += (s.empty() ? "" : ", ") + r->gameObject()->name();
  }
  return s + " : " + orderInLayer.ToString();
}

void SetSpriteOrder::Reflect(TypeBuilder<SetSpriteOrder>& t) {
  t.Field("targetSprites", &SetSpriteOrder::targetSprites)
      .Field("orderInLayer", &SetSpriteOrder::orderInLayer);
}

// ---- Set Animator Bool ----

void SetAnimatorBool::OnEnter() {
  Animator* a = animator.Get(this).Get();
  const std::string parameter = parameterName.Get(this);
  // An unset animator and an empty parameter name share one warning, and the bool value is read
  // only when both are present.
  if (a && !parameter.empty())
    a->SetBool(parameter, value.Get(this));
  else
    log::Warning(Describe() + ": no animator or parameter", log::Channel::Flow);
  Continue();
}

std::string SetAnimatorBool::GetSummary() const {
  if (!animator.IsBound() && !animator.value) return "Error: No animator selected";
  if (!parameterName.IsBound() && parameterName.value.empty()) return "Error: No parameter name";
  // The unbound case may dereference animator.value because the first check has already returned
  // when it is null.
  std::string who = animator.IsBound() ? animator.ToString() : animator.value->gameObject()->name();
  return who + ": " + parameterName.ToString() + " = " + value.ToString();
}

void SetAnimatorBool::Reflect(TypeBuilder<SetAnimatorBool>& t) {
  t.Field("animator", &SetAnimatorBool::animator)
      .Field("parameterName", &SetAnimatorBool::parameterName)
      .Field("value", &SetAnimatorBool::value);
}

// ---- Invoke Method ----

void InvokeMethod::OnEnter() {
  GameObject* go = targetObject.Get(this).Get();
  const std::string method = methodName.Get(this);
  // This test comes first because the branch below calls through go. The argument may be empty, as
  // it is not checked.
  if (!go || method.empty()) {
    log::Warning(Describe() + ": no object or method to call", log::Channel::Flow);
  } else if (go->SendMessage(method, argument.Get(this)) == 0) {
    log::Warning(Describe() + ": no component of '" + go->name() + "' has a method '" + method + "'",
                 log::Channel::Flow);
  }
  Continue();
}

std::string InvokeMethod::GetSummary() const {
  if (!targetObject.IsBound() && !targetObject.value) return "Error: No target object specified";
  if (!methodName.IsBound() && methodName.value.empty()) return "Error: No method specified";
  return NameOr(targetObject, "") + " : " + methodName.ToString() + "(" + argument.ToString() + ")";
}

void InvokeMethod::Reflect(TypeBuilder<InvokeMethod>& t) {
  t.Field("targetObject", &InvokeMethod::targetObject)
      .Field("methodName", &InvokeMethod::methodName)
      .Field("argument", &InvokeMethod::argument);
}

// ---- Send Message ----

void SendMessageCommand::OnEnter() {
  // The text is read once, so the emptiness test and whichever delivery follows use the same
  // string. The branches run from the most specific receiver to the least: if targetFlowchart
  // yields null, messageTarget decides between a broadcast and this command's own flowchart.
  const std::string text = message.Get(this);
  if (text.empty()) {
    log::Warning(Describe() + ": empty message not sent", log::Channel::Flow);
  } else if (Flowchart* one = targetFlowchart.Get()) {
    one->ReceiveMessage(text);
  } else if (messageTarget == MessageTarget::AllFlowcharts) {
    Flowchart::BroadcastMessage(text);
  } else if (Flowchart* own = GetFlowchart()) {
    own->ReceiveMessage(text);
  }
  Continue();
}

std::string SendMessageCommand::GetSummary() const {
  if (!message.IsBound() && message.value.empty()) return "Error: No message specified";
  // The receiver is picked in the same order as in OnEnter, so keep the two in step when adding a
  // kind of target.
  std::string to =
      targetFlowchart ? targetFlowchart->gameObject()->name()
                      : (messageTarget == MessageTarget::AllFlowcharts ? "all flowcharts" : "this flowchart");
  return message.ToString() + " to " + to;
}

void SendMessageCommand::Reflect(TypeBuilder<SendMessageCommand>& t) {
  t.Field("messageTarget", &SendMessageCommand::messageTarget)
      .Field("targetFlowchart", &SendMessageCommand::targetFlowchart)
      .Field("message", &SendMessageCommand::message);
}

}  // namespace lk
