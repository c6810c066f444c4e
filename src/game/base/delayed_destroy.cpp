#include "game/base/delayed_destroy.h"

#include "engine/object/scene.h"
#include "engine/time/routine.h"

namespace lk::game {
namespace {

Routine DestroyLater(DelayedDestroy* self, float seconds) {
  co_await WaitForSeconds(seconds);
  if (Scene* scene = self->scene()) scene->Destroy(self->gameObject());
}

}  // namespace

void DelayedDestroy::Schedule(GameObject* go, float seconds) {
  if (!go) return;
  DelayedDestroy* d = go->AddComponent<DelayedDestroy>();
  d->delay = seconds;
  // Started now rather than at Start, so an inactive object still goes (its routines would not run).
  if (!go->activeInHierarchy()) {
    if (Scene* scene = go->scene()) scene->Destroy(go);
    return;
  }
  d->StartRoutine(DestroyLater(d, seconds));
  d->delay = -1;  // already counting
}

void DelayedDestroy::Start() {
  if (delay >= 0) StartRoutine(DestroyLater(this, delay));
}

}  // namespace lk::game
