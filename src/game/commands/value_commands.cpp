/*
 * Both commands read a number from the running game and store it in a variable of their own
 * flowchart. Each checks its source and the variable's type before writing, and a failed check
 * logs and returns without Continue, so the block stops there and the variable keeps its old
 * value. GetSummary gives a one-line text for the command, or an error text when the setup is
 * incomplete.
 */
#include "game/commands/value_commands.h"

#include "engine/object/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "flow/flowchart.h"

namespace lk::game {

// ---- GetPosValue ----

void GetPosValue::OnEnter() {
  // The name is looked up on each run, before Pos is examined, and wins over a TargetObject set in
  // the data. A name that is not found stops the block whatever Pos says.
  if (!TargetObjectName.empty()) {
    GameObject* found = scene() ? scene()->Find(TargetObjectName) : nullptr;
    if (!found) {
      log::Error(Describe() + ": no active object named \"" + TargetObjectName + "\"; the block waits here",
                 log::Channel::Flow);
      return;
    }
    // The found transform stays in TargetObject after the command ends.
    TargetObject = found->transform();
  }
  Transform* t = TargetObject.Get();
  float value = 0;
  if (Pos == "x" || Pos == "y") {
    if (!t) {
      log::Error(Describe() + ": no target object; the block waits here", log::Channel::Flow);
      return;
    }
    // Position is read in world space, while the scale branch below reads the local scale, so a
    // scaled parent does not show in the latter.
    value = Pos == "x" ? t->position().x : t->position().y;
  } else if (Pos == "scale_x" || Pos == "scale_y" || Pos == "scale_z") {
    if (!t) {
      log::Error(Describe() + ": no target object; the block waits here", log::Channel::Flow);
      return;
    }
    const Vec3 s = t->localScale();
    value = Pos == "scale_x" ? s.x : (Pos == "scale_y" ? s.y : s.z);
  } else {
    Continue();  // nothing to read
    return;
  }
  Flowchart* fc = GetFlowchart();
  // The variable is checked before the write because SetFloatVariable gets only a key; an unbound
  // key, an unknown one or another variable type all end here.
  const Variable* v = fc && TargetVariable.IsBound() ? fc->GetVariable(TargetVariable.key) : nullptr;
  if (!v || v->type() != VariableType::Float) {
    log::Error(Describe() + ": TargetVariable must name a float variable; the block waits here",
               log::Channel::Flow);
    return;
  }
  fc->SetFloatVariable(TargetVariable.key, value);
  Continue();
}

std::string GetPosValue::GetSummary() const {
  if (!TargetObjectName.empty()) return "获取" + TargetObjectName + " 的 " + Pos;
  if (!TargetObject) return "Error: No target";
  if (Pos.empty()) return "";
  return "获取" + ValueToString(VariableValue(TargetObject)) + " 的 " + Pos;
}

void GetPosValue::Reflect(TypeBuilder<GetPosValue>& t) {
  t.Field("TargetObject", &GetPosValue::TargetObject)
      .Field("TargetObjectName", &GetPosValue::TargetObjectName)
      .Field("Pos", &GetPosValue::Pos)
      .Field("TargetVariable", &GetPosValue::TargetVariable);
}

// ---- ScreenProperty ----

namespace {
const char* GetSetName(ScreenProperty::GetSet g) {
  return g == ScreenProperty::GetSet::Set ? "Set" : "Get";
}
const char* PropertyName(ScreenProperty::Property p) {
  switch (p) {
    case ScreenProperty::Property::Width:
      return "Width";
    case ScreenProperty::Property::Hight:
      return "Hight";
    case ScreenProperty::Property::WidthHightRatio:
      return "WidthHightRatio";
  }
  return "?";
}
}  // namespace

void ScreenProperty::OnEnter() {
  // Set changes nothing and needs no variable, so this branch comes before the variable check and
  // the flow goes on after the warning.
  if (getOrSet == GetSet::Set) {
    switch (property) {
      case Property::Width:
        log::Warning("Cannot Set Screen.width, it is read only");
        break;
      case Property::Hight:
        log::Warning("Cannot Set Screen.height, it is read only");
        break;
      case Property::WidthHightRatio:
        log::Warning("Cannot Set Screen.widthHightRatio, it is read only");
        break;
    }
    Continue();
    return;
  }
  Flowchart* fc = GetFlowchart();
  Variable* v = fc ? fc->GetVariable(inOutVar) : nullptr;
  // Width and height are whole pixels and need an integer variable; only the ratio needs a float.
  // An exact match is required, so a float variable is refused for Width.
  const VariableType wanted =
      property == Property::WidthHightRatio ? VariableType::Float : VariableType::Integer;
  if (!v || v->type() != wanted) {
    log::Error(Describe() + ": " + PropertyName(property) + " needs " + TypeNameWithArticle(wanted) +
                   " variable in inOutVar (\"" + inOutVar + "\"); the block waits here",
               log::Channel::Flow);
    return;
  }
  switch (property) {
    case Property::Width:
      v->SetValue(ScreenWidth());
      break;
    case Property::Hight:
      v->SetValue(ScreenHeight());
      break;
    case Property::WidthHightRatio:
      // Height over width, cast first so that the division keeps its fraction: a screen 1080 wide
      // and 1920 high gives about 1.78, not 1.
      v->SetValue(static_cast<float>(ScreenHeight()) / static_cast<float>(ScreenWidth()));
      break;
  }
  Continue();
}

std::string ScreenProperty::GetSummary() const {
  Flowchart* fc = GetFlowchart();
  const Variable* v = fc && !inOutVar.empty() ? fc->GetVariable(inOutVar) : nullptr;
  // The summary asks only for some number variable; OnEnter does the exact check against the
  // chosen property.
  if (!v || (v->type() != VariableType::Integer && v->type() != VariableType::Float))
    return "Error: no variable set to push or pull data to or from";
  return std::string(GetSetName(getOrSet)) + " " + PropertyName(property);
}

void ScreenProperty::Reflect(TypeBuilder<ScreenProperty>& t) {
  t.Field("getOrSet", &ScreenProperty::getOrSet)
      .Field("property", &ScreenProperty::property)
      .Field("inOutVar", &ScreenProperty::inOutVar);
}

}  // namespace lk::game
