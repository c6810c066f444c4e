/*
 * Stores a flowchart's variables and blocks and decides whether a block may start. Typed getters
 * and setters go through GetValue and SetValue, which check the type and log a mismatch, while
 * bindings keep a cached Variable pointer that holds as long as the flowchart's stamp is
 * unchanged. Messages and by-name calls end in the ExecuteBlock overload taking a Block pointer,
 * where the start conditions are tested. Enabling puts the flowchart in a process-wide list that
 * broadcasts walk; disabling removes it and then stops its blocks.
 */
#include "flow/flowchart.h"

#include <algorithm>

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "flow/handlers.h"

namespace lk {
namespace {

// Shared by all flowcharts, so no two of them ever carry the same stamp. A new flowchart created
// at the address of a deleted one therefore cannot match an old BindingCache.
uint64_t gNextStamp = 0;
std::vector<Flowchart*>& Registry() {
  // Allocated once and never freed, so a flowchart destroyed during program exit can still
  // unregister itself.
  static std::vector<Flowchart*>* list = new std::vector<Flowchart*>();
  return *list;
}

void Unregister(Flowchart* f) {
  auto& list = Registry();
  list.erase(std::remove(list.begin(), list.end(), f), list.end());
}

}  // namespace

Flowchart::Flowchart() : variablesStamp_(++gNextStamp) {}

Flowchart::~Flowchart() {
  // Covers a flowchart destroyed while still enabled; otherwise the list would keep a dangling
  // pointer.
  if (registered_) Unregister(this);
}

// ---- variables ----

Variable* Flowchart::AddVariableUnchecked(const std::string& key, VariableType type) {
  // Callers must make sure the key is free: a duplicate would take over the index entry while the
  // older variable stayed in the list. Each Variable has its own heap allocation, so the raw
  // pointers in the index survive growth of the vector.
  variables_.push_back(std::make_unique<Variable>(key, type));
  Variable* v = variables_.back().get();
  variableIndex_[key] = v;
  // Makes every cached binding to this flowchart look its key up again.
  variablesStamp_ = ++gNextStamp;
  return v;
}

Variable* Flowchart::AddVariable(const std::string& key, VariableType type) {
  if (key.empty()) {
    log::Error("flowchart '" + name() + "': a variable needs a key", log::Channel::Flow);
    return nullptr;
  }
  // Adding "score" as Integer twice gives the same variable with its value kept; adding it as
  // Float the second time logs an error and gives nullptr.
  if (Variable* existing = GetVariable(key)) {
    if (existing->type() == type) return existing;
    log::Error("flowchart '" + name() + "': variable '" + key + "' holds " +
                   TypeNameWithArticle(existing->type()) + ", not " + TypeNameWithArticle(type),
               log::Channel::Flow);
    return nullptr;
  }
  return AddVariableUnchecked(key, type);
}

Variable* Flowchart::AddVariable(const std::string& key, const VariableValue& initial) {
  Variable* v = AddVariable(key, TypeOf(initial));
  // An existing variable of the same type loses its current value here, unlike in the overload
  // that takes only a type.
  if (v) v->SetValue(initial);
  return v;
}

Variable* Flowchart::GetVariable(const std::string& key) const {
  auto it = variableIndex_.find(key);
  return it == variableIndex_.end() ? nullptr : it->second;
}

// Looks the key up again to tell the two failures apart: no such variable, or one that holds
// another type. The text in what, such as "cannot read", starts the message.
void Flowchart::LogVariableProblem(const std::string& key, VariableType wanted, const char* what) const {
  Variable* v = GetVariable(key);
  std::string where = "flowchart '" + (gameObject() ? gameObject()->name() : std::string("?")) + "': ";
  if (!v)
    log::Error(where + what + " missing variable '" + key + "'", log::Channel::Flow);
  else
    log::Error(where + what + " variable '" + key + "' as " + VariableTypeName(wanted) + ": it holds " +
                   TypeNameWithArticle(v->type()),
               log::Channel::Flow);
}

// The pointer refers to the variable's own storage, not to a copy, so it shows later changes and
// must not outlive the variable.
const VariableValue* Flowchart::GetValue(const std::string& key, VariableType type) const {
  Variable* v = GetVariable(key);
  if (v && v->type() == type) return &v->value();
  LogVariableProblem(key, type, "cannot read");
  return nullptr;
}

bool Flowchart::SetValue(const std::string& key, const VariableValue& value) {
  Variable* v = GetVariable(key);
  // A refusal by Variable::SetValue is reported below as a type mismatch, together with the type
  // the variable holds.
  if (v && v->SetValue(value)) return true;
  LogVariableProblem(key, TypeOf(value), "cannot set");
  return false;
}

namespace {
// T is deduced from the fallback, so the fallback must have exactly the C++ type stored for that
// variable type: 0.0f for a float, not 0. std::get throws on any other alternative, which is why
// callers pass only pointers that GetValue has checked.
template <class T>
T ValueOr(const VariableValue* v, T fallback) {
  if (!v) return fallback;
  return std::get<T>(*v);
}
}  // namespace

bool Flowchart::GetBooleanVariable(const std::string& key) const {
  return ValueOr(GetValue(key, VariableType::Boolean), false);
}
void Flowchart::SetBooleanVariable(const std::string& key, bool value) {
  // The argument's C++ type selects the alternative of VariableValue, and with it the variable
  // type that SetValue expects. The other typed setters work the same way.
  SetValue(key, value);
}
int Flowchart::GetIntegerVariable(const std::string& key) const {
  return ValueOr(GetValue(key, VariableType::Integer), 0);
}
void Flowchart::SetIntegerVariable(const std::string& key, int value) {
  SetValue(key, value);
}
float Flowchart::GetFloatVariable(const std::string& key) const {
  return ValueOr(GetValue(key, VariableType::Float), 0.0f);
}
void Flowchart::SetFloatVariable(const std::string& key, float value) {
  SetValue(key, value);
}
std::string Flowchart::GetStringVariable(const std::string& key) const {
  return ValueOr(GetValue(key, VariableType::String), std::string());
}
void Flowchart::SetStringVariable(const std::string& key, const std::string& value) {
  SetValue(key, value);
}
Vec2 Flowchart::GetVector2Variable(const std::string& key) const {
  return ValueOr(GetValue(key, VariableType::Vector2), Vec2{});
}
void Flowchart::SetVector2Variable(const std::string& key, Vec2 value) {
  SetValue(key, value);
}
Vec3 Flowchart::GetVector3Variable(const std::string& key) const {
  return ValueOr(GetValue(key, VariableType::Vector3), Vec3{});
}
void Flowchart::SetVector3Variable(const std::string& key, Vec3 value) {
  SetValue(key, value);
}
Color Flowchart::GetColorVariable(const std::string& key) const {
  // A failed read gives white rather than a value-initialised colour.
  return ValueOr(GetValue(key, VariableType::Color), Color::White());
}
void Flowchart::SetColorVariable(const std::string& key, Color value) {
  SetValue(key, value);
}
GameObject* Flowchart::GetObjectVariable(const std::string& key) const {
  return ValueOr(GetValue(key, VariableType::Object), Ref<GameObject>()).Get();
}
void Flowchart::SetObjectVariable(const std::string& key, GameObject* value) {
  SetValue(key, Ref<GameObject>(value));
}
Transform* Flowchart::GetTransformVariable(const std::string& key) const {
  return ValueOr(GetValue(key, VariableType::Transform), Ref<Transform>()).Get();
}
void Flowchart::SetTransformVariable(const std::string& key, Transform* value) {
  SetValue(key, Ref<Transform>(value));
}
std::shared_ptr<Sprite> Flowchart::GetSpriteVariable(const std::string& key) const {
  return ValueOr(GetValue(key, VariableType::Sprite), std::shared_ptr<Sprite>());
}
void Flowchart::SetSpriteVariable(const std::string& key, std::shared_ptr<Sprite> value) {
  SetValue(key, std::move(value));
}
Animator* Flowchart::GetAnimatorVariable(const std::string& key) const {
  return ValueOr(GetValue(key, VariableType::Animator), AnimatorRef()).Get();
}
void Flowchart::SetAnimatorVariable(const std::string& key, Animator* animator) {
  SetValue(key, AnimatorRef(animator));
}
std::shared_ptr<AudioClip> Flowchart::GetClipVariable(const std::string& key) const {
  return ValueOr(GetValue(key, VariableType::AudioClip), std::shared_ptr<AudioClip>());
}
void Flowchart::SetClipVariable(const std::string& key, std::shared_ptr<AudioClip> value) {
  SetValue(key, std::move(value));
}

namespace flow_detail {

// Resolves a binding's key and remembers the result in the caller's cache. A hit compares only the
// flowchart and the stamp, not the key or the type, so one cache must serve one key and one type.
// Failures are not cached: every further read searches and logs again, and finds the variable once
// it has been added.
Variable* BoundVariable(const Flowchart* flowchart, const std::string& key, VariableType type,
                        BindingCache& cache) {
  if (!flowchart) {
    log::Error("variable '" + key + "' read outside a flowchart", log::Channel::Flow);
    return nullptr;
  }
  if (cache.owner == flowchart && cache.stamp == flowchart->VariablesStamp() && cache.variable)
    return cache.variable;
  Variable* v = flowchart->GetVariable(key);
  if (!v || v->type() != type) {
    // Logged by the flowchart with what it found instead.
    flowchart->GetValue(key, type);
    return nullptr;
  }
  cache = {flowchart, flowchart->VariablesStamp(), v};
  return v;
}

// The quiet counterpart of BoundVariable: it accepts any type and logs nothing, so the caller must
// check the type of what it gets.
Variable* LookupVariable(const Flowchart* flowchart, const std::string& key, BindingCache& cache) {
  if (!flowchart) return nullptr;
  if (cache.owner == flowchart && cache.stamp == flowchart->VariablesStamp() && cache.variable)
    return cache.variable;
  Variable* v = flowchart->GetVariable(key);
  if (v) cache = {flowchart, flowchart->VariablesStamp(), v};
  return v;
}

// Reads the {"var": "Key"} form of a binding and expects j to contain "var". The key is written
// only on success.
bool LoadVarKey(const Json& j, std::string& key, LoadContext& ctx) {
  const Json& k = j["var"];
  if (!k.is_string() || k.get<std::string>().empty()) return ctx.Fail("\"var\" must name a variable");
  key = k.get<std::string>();
  return true;
}

}  // namespace flow_detail

bool AnyData::Get(const Flowchart* flowchart, VariableValue* out) const {
  // An empty key means the data is a literal, which needs no flowchart. With a key, the variable's
  // current value is copied whatever its type, and out is left untouched if the variable is
  // missing.
  if (key.empty()) {
    *out = value;
    return true;
  }
  Variable* v = flowchart ? flowchart->GetVariable(key) : nullptr;
  if (!v) {
    log::Error("flowchart '" + (flowchart ? flowchart->name() : std::string("?")) + "': missing variable '" +
                   key + "'",
               log::Channel::Flow);
    return false;
  }
  *out = v->value();
  return true;
}

// ---- blocks ----

Block* Flowchart::CreateBlock(const std::string& blockName) {
  // Names must be unique because FindBlock returns the first match, so a second block of that name
  // could not be reached by name.
  if (blockName.empty() || FindBlock(blockName)) {
    log::Error("flowchart '" + name() + "': block name '" + blockName + "' is empty or taken",
               log::Channel::Flow);
    return nullptr;
  }
  blocks_.push_back(std::make_unique<Block>(this, blockName));
  return blocks_.back().get();
}

Block* Flowchart::FindBlock(const std::string& blockName) const {
  for (const auto& b : blocks_)
    if (b->name() == blockName) return b.get();
  return nullptr;
}

bool Flowchart::ExecuteBlock(const std::string& blockName, int startIndex, std::function<void()> onComplete) {
  Block* b = FindBlock(blockName);
  if (!b) {
    log::Warning("flowchart '" + name() + "': no block named '" + blockName + "'", log::Channel::Flow);
    return false;
  }
  return ExecuteBlock(b, startIndex, std::move(onComplete));
}

// Every start passes through these checks, and the first that fails decides the message. When the
// start is refused, onComplete is dropped without being called, so callers that wait for it must
// look at the result.
bool Flowchart::ExecuteBlock(Block* b, int startIndex, std::function<void()> onComplete) {
  if (!b) {
    log::Warning("flowchart '" + name() + "': cannot execute a missing block", log::Channel::Flow);
    return false;
  }
  if (b->flowchart() != this) {
    log::Error(b->Describe() + " cannot be started by flowchart '" + name() + "'", log::Channel::Flow);
    return false;
  }
  if (!scene() || !IsActiveAndEnabled()) {
    log::Warning(b->Describe() + " not started: the flowchart is not active in a scene", log::Channel::Flow);
    return false;
  }
  if (b->IsRunning()) {
    log::Warning(b->Describe() + " is already running; it is not restarted", log::Channel::Flow);
    return false;
  }
  // An index equal to the number of commands is accepted: a block of three commands takes 0 to 3
  // and refuses 4 and -1.
  if (startIndex < 0 || startIndex > static_cast<int>(b->commands().size())) {
    log::Error(b->Describe() + ": start index " + std::to_string(startIndex) + " is outside the block",
               log::Channel::Flow);
    return false;
  }
  b->Start(startIndex, std::move(onComplete));
  return true;
}

bool Flowchart::HasExecutingBlocks() const {
  for (const auto& b : blocks_)
    if (b->IsRunning()) return true;
  return false;
}

bool Flowchart::IsBlockRunning(const std::string& blockName) const {
  Block* b = FindBlock(blockName);
  return b && b->IsRunning();
}

std::vector<Block*> Flowchart::GetExecutingBlocks() const {
  std::vector<Block*> out;
  for (const auto& b : blocks_)
    if (b->IsRunning()) out.push_back(b.get());
  return out;
}

void Flowchart::StopBlock(const std::string& blockName) {
  StopBlock(FindBlock(blockName));
}

void Flowchart::StopBlock(Block* b) {
  // A null block, as from a name that was not found, or a block of another flowchart is ignored
  // without a log entry.
  if (b && b->flowchart() == this) b->Stop(nullptr);
}

void Flowchart::StopAllBlocks() {
  // Stopping can run completion callbacks. Indexing keeps the loop valid if one of them adds a
  // block, which could invalidate iterators.
  for (size_t i = 0; i < blocks_.size(); ++i) blocks_[i]->Stop(nullptr);
}

// ---- messages ----

int Flowchart::ReceiveMessage(const std::string& message) {
  // All matches are collected before any block starts, so commands run by the first block cannot
  // change which handlers this message reaches.
  std::vector<Block*> matching;
  for (const auto& b : blocks_) {
    auto* h = dynamic_cast<MessageReceived*>(b->handler());
    if (h && h->enabled() && h->message == message) matching.push_back(b.get());
  }
  int started = 0;
  for (Block* b : matching)
    if (ExecuteBlock(b)) ++started;
  return started;
}

int Flowchart::BroadcastMessage(const std::string& message) {
  int started = 0;
  // All returns a copy, so flowcharts that are enabled or disabled by the started blocks do not
  // disturb this loop. One enabled meanwhile misses the message; one disabled meanwhile is still
  // asked, but ExecuteBlock refuses to start its blocks.
  for (Flowchart* f : All()) started += f->ReceiveMessage(message);
  return started;
}

std::vector<Flowchart*> Flowchart::All() {
  return Registry();
}

// ---- lifecycle ----

void Flowchart::Awake() {
  for (const auto& b : blocks_) b->RefreshIndices();
}

void Flowchart::OnEnable() {
  // The flag keeps the flowchart from being listed twice, which would deliver each broadcast to it
  // twice. Enabling it again after a disable puts it at the end of the order.
  if (!registered_) {
    Registry().push_back(this);
    registered_ = true;
  }
}

void Flowchart::OnDisable() {
  // Leaves the list before the blocks are stopped, so a broadcast sent by a completion callback no
  // longer reaches this flowchart.
  if (registered_) {
    Unregister(this);
    registered_ = false;
  }
  // Waits and routines die with the object's activity; the blocks must not be left "running".
  StopAllBlocks();
}

}  // namespace lk
