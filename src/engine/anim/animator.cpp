/*
 * Runs a small state machine whose states play clips, and writes the sampled values to the object
 * and its children. Advance enters a first state if none is current, tries transitions, moves the
 * time, fires the events passed, tries transitions again and applies the pose. Event handlers and
 * activation callbacks can call back into the animator, so a counter raised on each state entry
 * tells running loops that their state is gone. Per-curve bindings hold targets and the last key
 * written, and start afresh on each entry.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/render/colored.h"

namespace lk {
namespace {

constexpr int kMaxLoopsPerFrame =
    4;  // a tiny looping clip after a long frame fires a few rounds, not thousands

bool IsAnyState(const std::string& from) {
  return from.empty() || from == "Any" || from == "*";
}

// Sprites are set through the registered "sprite" field of the first component that has one, so any
// sprite-showing component works without this module knowing its type.
bool ApplySprite(GameObject* target, const std::string& path, const std::string& clipName) {
  for (const auto& c : target->components()) {
    // Components being destroyed or without type information are passed over, and the search goes
    // on to the next.
    if (c->IsDestroying() || !c->Type()) continue;
    const FieldInfo* f = c->Type()->FindField("sprite");
    if (!f) continue;
    LoadContext ctx;
    ctx.file = "animation clip \"" + clipName + "\"";
    ctx.objectPath = target->Path();
    ctx.field = c->Type()->name + ".sprite";
    // A failed load is logged but still counts as handled, since false from this function means
    // that no component has a sprite field.
    if (!f->load(*c, path.empty() ? Json() : Json(path), ctx)) log::DataError(ctx.error);
    return true;
  }
  return false;
}

Colored* FirstColored(GameObject* target) {
  for (const auto& c : target->components())
    if (auto* colored = dynamic_cast<Colored*>(c.get()); colored && !c->IsDestroying()) return colored;
  return nullptr;
}

}  // namespace

// Replacing in place keeps the indices of the list, so current_ still points at the state of the
// same name.
void Animator::AddState(AnimatorState state) {
  for (auto& s : states_)
    if (s.name == state.name) {
      s = std::move(state);
      return;
    }
  states_.push_back(std::move(state));
}

// Adding a name again resets its value instead of making a second entry.
void Animator::AddParameter(const std::string& name, bool value) {
  for (auto& p : parameters_)
    if (p.name == name) {
      p.value = value;
      return;
    }
  parameters_.push_back({name, value});
}

// The pointer goes into states_ and is good only until that list changes.
const AnimatorState* Animator::FindState(const std::string& name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const Animator::Parameter* Animator::FindParameter(const std::string& name) const {
  for (const auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

const std::string& Animator::currentStateName() const {
  // The function returns a reference, so the empty name needs storage that outlives the call.
  static const std::string kNone;
  return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : kNone;
}

// Needs a current state. The state's own 0 or 1 comes before the clip's flag, and a state without
// a clip or setting does not loop.
bool Animator::StateLoops() const {
  const AnimatorState& s = states_[static_cast<size_t>(current_)];
  if (s.loop >= 0) return s.loop == 1;
  return s.clip && s.clip->loop;
}

double Animator::ClipLength() const {
  const AnimatorState& s = states_[static_cast<size_t>(current_)];
  return s.clip ? s.clip->length : 0.0;
}

float Animator::normalizedTime() const {
  if (current_ < 0) return 0;
  double length = ClipLength();
  // Not wrapped: 3 seconds into a 2 second clip gives 1.5. Without a clip or length the result is
  // 1, so exit times up to 1 are met at once.
  return length > 0 ? static_cast<float>(time_ / length) : 1.0f;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  if (layer > 0) {
    log::Warning("Animator on \"" + name() + "\" has one layer; layer " + std::to_string(layer) + " ignored",
                 log::Channel::General);
    return;
  }
  int index = -1;
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) index = static_cast<int>(i);
  if (index < 0) {
    log::Warning("Animator on \"" + name() + "\" has no state \"" + state + "\"", log::Channel::General);
    return;
  }
  // This must precede the finite check, which would turn the infinite marker into 0 and restart a
  // state that is already playing.
  if (normalizedTime == kKeepTime) {
    if (index != current_) Enter(index, 0);
    return;
  }
  if (!std::isfinite(normalizedTime) || normalizedTime < 0) normalizedTime = 0;
  const AnimatorState& s = states_[static_cast<size_t>(index)];
  // A value of 0.5 in a 4 second clip starts at 2 seconds. Unlike the default, an explicit time
  // enters the state again even when it is current.
  Enter(index, s.clip ? normalizedTime * static_cast<double>(s.clip->length) : 0.0);
}

// State switches go through here, and entering the same state again counts too. Fresh bindings
// make targets be looked up again, held keys be written again and missing targets be reported
// again.
void Animator::Enter(int index, double time) {
  current_ = index;
  time_ = time;
  ++entries_;
  const AnimatorState& s = states_[static_cast<size_t>(index)];
  bindings_.assign(s.clip ? s.clip->curves.size() : 0, Binding{});
}

void Animator::SetBool(const std::string& name, bool value) {
  for (auto& p : parameters_)
    if (p.name == name) {
      p.value = value;
      return;
    }
  log::Warning("Animator on \"" + this->name() + "\" has no parameter \"" + name + "\"",
               log::Channel::General);
}

bool Animator::GetBool(const std::string& name) const {
  if (const Parameter* p = FindParameter(name)) return p->value;
  log::Warning("Animator on \"" + this->name() + "\" has no parameter \"" + name + "\"",
               log::Channel::General);
  return false;
}

bool Animator::HasParameter(const std::string& name) const {
  return FindParameter(name) != nullptr;
}

// Takes at most one transition per call, the first in list order that fits.
bool Animator::TryTransition() {
  const std::string& now = currentStateName();
  for (const AnimatorTransition& t : transitions_) {
    // A transition from any state is skipped when its target is already current, or it would
    // restart that state on each call while its conditions hold.
    if (IsAnyState(t.from) ? t.to == now : t.from != now) continue;
    bool holds = true;
    for (const AnimatorCondition& c : t.conditions) {
      const Parameter* p = FindParameter(c.parameter);
      // A condition on an unknown parameter fails, whichever value it asks for.
      if (!p || p->value != c.value) holds = false;
    }
    if (!holds || (t.exitTime >= 0 && normalizedTime() < t.exitTime)) continue;
    // If no state has the target name, the search goes on with the next transition.
    for (size_t i = 0; i < states_.size(); ++i)
      if (states_[i].name == t.to) {
        Enter(static_cast<int>(i), 0);
        return true;
      }
  }
  return false;
}

// Covers times from t0 up to but not including t1, so an event on the border of two frames fires
// only in the second.
bool Animator::FireEvents(double t0, double t1) {
  const AnimatorState& s = states_[static_cast<size_t>(current_)];
  if (!s.clip || s.clip->events.empty()) return true;
  std::shared_ptr<AnimationClip> clip = s.clip;  // a handler may replace the states
  const uint64_t entry = entries_;
  auto fire = [&](const AnimEvent& e) {
    if (gameObject()->SendMessage(e.function, e.argument) == 0)
      log::Warning("animation event \"" + e.function + "\" of clip \"" + clip->Name() +
                       "\" has no receiver on \"" + name() + "\"",
                   log::Channel::General);
    // Handlers may switch state, disable or destroy us: the rest of this frame's events are dropped then.
    return entries_ == entry && IsActiveAndEnabled();
  };
  const double length = clip->length;
  if (length <= 0) {
    // A clip without length fires all its events once, as the time leaves 0.
    if (t0 <= 0 && t1 > 0)
      for (const AnimEvent& e : clip->events)
        if (!fire(e)) return false;
    return true;
  }
  if (!StateLoops()) {
    if (t0 >= length) return true;  // ended in an earlier frame
    const bool reachedEnd = t1 >= length;
    // The end itself is included, as no later frame would cover it. With length 2 and an event at
    // 2, a step from 1.9 to 2.1 fires it, and the next frame returns above.
    for (const AnimEvent& e : clip->events)
      if (e.time >= t0 && (e.time < t1 || (reachedEnd && e.time <= length)) && !fire(e)) return false;
    return true;
  }
  // Each k is one round of the clip. With length 1, an event at 0.2 and a step from 0.9 to 2.3, k
  // runs from 0 to 2 and the event fires at 1.2 and 2.2.
  const double first = std::floor(t0 / length);
  const double last = std::min(std::floor(t1 / length), first + kMaxLoopsPerFrame);
  for (double k = first; k <= last; ++k)
    for (const AnimEvent& e : clip->events) {
      double at = k * length + e.time;
      if (at >= t0 && at < t1 && !fire(e)) return false;
    }
  return true;
}

// A found target stays in the binding. A missing one is searched for again on each call, so a
// child added later is picked up, but the warning comes once per state entry.
GameObject* Animator::Target(size_t curve) {
  Binding& b = bindings_[curve];
  if (b.target) return b.target.Get();
  const AnimCurve& c = states_[static_cast<size_t>(current_)].clip->curves[curve];
  if (c.path.empty()) {
    b.target = gameObject();
  } else if (Transform* t = transform()->Find(c.path)) {
    b.target = t->gameObject();
  } else if (!b.warned) {
    b.warned = true;
    log::Warning("Animator on \"" + name() + "\": clip \"" +
                     states_[static_cast<size_t>(current_)].clip->Name() + "\" animates \"" + c.path +
                     "\", which is not there",
                 log::Channel::General);
  }
  return b.target.Get();
}

void Animator::ApplyPose() {
  if (current_ < 0) return;
  // This copy keeps the clip alive if a callback replaces the states during the loop.
  std::shared_ptr<AnimationClip> clip = states_[static_cast<size_t>(current_)].clip;
  if (!clip) return;
  const uint64_t entry = entries_;
  const double length = clip->length;
  // At 5 seconds in a 2 second clip, looping gives 1 and playing once holds at 2.
  double t = time_;
  if (length <= 0)
    t = 0;
  else if (StateLoops())
    t = std::fmod(t, length);
  else
    t = std::min(t, length);
  const float at = static_cast<float>(t);
  for (size_t i = 0; i < clip->curves.size(); ++i) {
    // Activating objects runs their callbacks, which may play another state.
    if (entries_ != entry || IsDestroying()) return;
    const AnimCurve& curve = clip->curves[i];
    GameObject* target = Target(i);
    if (!target || target->IsDestroying()) continue;
    Transform* tr = target->transform();
    switch (curve.property) {
      case AnimProperty::Position: {
        Vec3 v = curve.Sample(at);
        if (curve.components == 2) v.z = tr->localPosition().z;
        if (!(v == tr->localPosition())) tr->SetLocalPosition(v);  // untouched transforms stay clean
        break;
      }
      case AnimProperty::Scale: {
        Vec3 v = curve.Sample(at);
        if (curve.components == 2) v.z = tr->localScale().z;
        if (!(v == tr->localScale())) tr->SetLocalScale(v);
        break;
      }
      case AnimProperty::Rotation: {
        // Only the z angle is animated; x and y are written back as they were.
        Vec3 e = tr->localEulerAngles();
        float z = curve.Sample(at).x;
        if (e.z != z) tr->SetLocalEulerAngles({e.x, e.y, z});
        break;
      }
      case AnimProperty::Alpha: {
        Colored* colored = FirstColored(target);
        if (!colored) break;
        Color c = colored->GetColor();
        float a = curve.Sample(at).x;
        if (c.a != a) {
          c.a = a;
          colored->SetColor(c);
        }
        break;
      }
      case AnimProperty::Sprite:
      case AnimProperty::Active: {
        // Held values are written when their key changes, so code may change them between keys.
        long key = static_cast<long>(curve.KeyAt(at));
        Binding& b = bindings_[i];
        if (b.lastKey == key) break;
        // Recorded before SetActive, whose callbacks may enter another state and refill bindings_,
        // where b lives. The initial -1 matches no key, so the first pose after entry always
        // writes.
        b.lastKey = key;
        if (curve.property == AnimProperty::Active) {
          bool active = curve.keys[static_cast<size_t>(key)].value.x > 0.5f;
          if (target->activeSelf() != active) target->SetActive(active);
        } else if (!ApplySprite(target, curve.keys[static_cast<size_t>(key)].sprite, clip->Name()) &&
                   !b.warned) {
          b.warned = true;
          log::Warning("Animator on \"" + name() + "\": \"" + target->name() + "\" shows no sprite",
                       log::Channel::General);
        }
        break;
      }
    }
  }
}

void Animator::Advance(float dt) {
  if (current_ < 0) {
    // Index 0 stands when the default name is empty or matches no state.
    int index = 0;
    for (size_t i = 0; i < states_.size(); ++i)
      if (states_[i].name == defaultState_) index = static_cast<int>(i);
    if (states_.empty()) return;
    Enter(index, 0);
  }
  // Runs before the time moves, so parameters set since the last frame act now and the new state
  // receives this frame's time.
  TryTransition();
  const double t0 = time_;
  // Both speeds multiply: 0.1 seconds at 2 and 0.5 moves the clip by 0.1. A negative product plays
  // backwards until time 0 and fires no events.
  double t1 = t0 + static_cast<double>(dt) * speed_ * states_[static_cast<size_t>(current_)].speed;
  if (t1 < 0) t1 = 0;
  // Stored before the events fire, so handlers see the new time and a Play call from one of them
  // is not overwritten.
  time_ = t1;
  // A handler that only switched state does not end the frame: the new state's pose is still
  // applied below.
  if (t1 > t0 && !FireEvents(t0, t1) && (IsDestroying() || !IsActiveAndEnabled())) return;
  // Lets an exit time reached in this step act before the pose is written.
  TryTransition();
  ApplyPose();
}

void Animator::Update() {
  Scene* s = scene();
  // Without a scene the step is 0, yet transitions and the pose still run.
  Advance(s ? s->clock().deltaTime() : 0.0f);
}

}  // namespace lk
