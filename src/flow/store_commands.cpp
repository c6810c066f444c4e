/*
 * Copies one flowchart variable to or from the global settings store as a step of a flow. Both
 * commands build the store key through SaveKey and then SettingsKeyFor, so a load finds what a
 * save wrote when both resolve to the same key text. The variable's type picks the store call, and
 * booleans travel through the integer calls. Every path through either OnEnter ends in Continue,
 * so a missing variable or an unsupported type is logged but does not stall the block.
 */
#include "flow/store_commands.h"

#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "flow/flowchart.h"

namespace lk {
namespace {

std::string SaveKey(const Command& c, const StringData& key, const std::string& variable) {
  // The test runs on the resolved text, so a key bound to something empty falls back to the
  // variable name as well. Variable "Volume" with no key gives "Volume", stored as "_Volume".
  std::string k = key.Get(&c);
  return k.empty() ? variable : k;
}

std::string Summary(const std::string& variable, const StringData& key) {
  if (variable.empty()) return "Error: No variable selected";
  // A bound key is shown even when its literal value is empty.
  if (!key.IsBound() && key.value.empty()) return variable;
  return variable + " as " + key.ToString();
}

}  // namespace

std::string SettingsKeyFor(const std::string& saveKey) {
  return "_" + saveKey;
}

void SaveVariable::OnEnter() {
  Flowchart* f = GetFlowchart();
  Variable* v = f ? f->GetVariable(variable) : nullptr;
  const std::string storeKey = SettingsKeyFor(SaveKey(*this, key, variable));
  SettingsStore& store = SettingsStore::Global();
  if (!v) {
    log::Error(Describe() + ": missing variable '" + variable + "'", log::Channel::Flow);
  } else if (auto* b = v->As<bool>()) {
    store.SetInt(storeKey, *b ? 1 : 0);
  } else if (auto* i = v->As<int>()) {
    store.SetInt(storeKey, *i);
  } else if (auto* x = v->As<float>()) {
    store.SetFloat(storeKey, *x);
  } else if (auto* s = v->As<std::string>()) {
    store.SetString(storeKey, *s);
  } else {
    log::Error(Describe() + ": " + TypeNameWithArticle(v->type()) + " variable cannot be saved",
               log::Channel::Flow);
  }
  Continue();
}

std::string SaveVariable::GetSummary() const {
  return Summary(variable, key);
}

void SaveVariable::Reflect(TypeBuilder<SaveVariable>& t) {
  t.Field("variable", &SaveVariable::variable).Field("key", &SaveVariable::key);
}

void LoadVariable::OnEnter() {
  Flowchart* f = GetFlowchart();
  Variable* v = f ? f->GetVariable(variable) : nullptr;
  const std::string storeKey = SettingsKeyFor(SaveKey(*this, key, variable));
  const SettingsStore& store = SettingsStore::Global();
  if (!v) {
    log::Error(Describe() + ": missing variable '" + variable + "'", log::Channel::Flow);
  } else if (store.HasKey(storeKey)) {
    switch (v->type()) {
      case VariableType::Boolean:
        v->SetValue(store.GetInt(storeKey, 0) != 0);
        break;
      case VariableType::Integer:
        // The case label makes the As pointer non-null, because a variable's value keeps the type
        // it was created with.
        v->SetValue(store.GetInt(storeKey, *v->As<int>()));
        break;
      case VariableType::Float:
        v->SetValue(store.GetFloat(storeKey, *v->As<float>()));
        break;
      case VariableType::String:
        v->SetValue(store.GetString(storeKey, *v->As<std::string>()));
        break;
      default:
        log::Error(Describe() + ": " + TypeNameWithArticle(v->type()) + " variable cannot be loaded",
                   log::Channel::Flow);
    }
  }
  Continue();
}

std::string LoadVariable::GetSummary() const {
  return Summary(variable, key);
}

void LoadVariable::Reflect(TypeBuilder<LoadVariable>& t) {
  t.Field("variable", &LoadVariable::variable).Field("key", &LoadVariable::key);
}

}  // namespace lk
