/*
 * Forwards a component's calls to its object and scene. Routine and Invoke calls are keyed by
 * RoutineOwnerOf(this), so stopping or cancelling reaches only this owner's work, and without a
 * scene they do nothing.
 */
#include "engine/object/component.h"

#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace lk {

// Needs an owning object, unlike scene(), which answers nullptr without one.
Transform* Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name();
}
Scene* Component::scene() const {
  return gameObject_ ? gameObject_->scene() : nullptr;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag already holds its new value when the scene hears of it.
  if (Scene* s = scene()) s->OnEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsDestroying();
}

void Component::StartRoutine(Routine routine) {
  Scene* s = scene();
  // A non-null scene implies a non-null gameObject_; a refused routine is dropped, not kept for
  // later.
  if (!s || !gameObject_->activeInHierarchy()) return;  // an inactive object cannot run routines
  s->routines().Start(RoutineOwnerOf(this), std::move(routine));
}

void Component::StopAllRoutines() {
  if (Scene* s = scene()) s->routines().StopAll(RoutineOwnerOf(this));
}

void Component::Invoke(const std::string& method, float seconds) {
  if (Scene* s = scene()) s->routines().Invoke(RoutineOwnerOf(this), method, seconds);
}

void Component::CancelInvoke(const std::string& method) {
  if (Scene* s = scene()) s->routines().CancelInvoke(RoutineOwnerOf(this), method);
}

bool Component::IsInvoking(const std::string& method) const {
  Scene* s = scene();
  return s && s->routines().IsInvoking(RoutineOwnerOf(this), method);
}

}  // namespace lk
