/*
 * Moves its object to each new touch and restarts the animation there, turning the press position
 * from screen to world through the main camera; without a new press or a camera nothing changes.
 */
#include "game/screen/click_anim.h"

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace lk::game {

void ClickAnim::Reflect(TypeBuilder<ClickAnim>& t) {
  t.Field("animator", &ClickAnim::animator)
      .Method("UpdateClickAni", &ClickAnim::UpdateClickAni)
      .Method("IsPlayEnd", &ClickAnim::IsPlayEnd);
}

void ClickAnim::UpdateClickAni() {
  const EventSystem* events = EventSystem::Current();
  if (!events || !events->PointerWentDownThisFrame()) return;
  const Camera* cam = Camera::Main(scene());
  if (!cam) return;
  const Vec2 world = cam->ScreenToWorld(events->pointer().pressPosition);
  mousePos = {world.x, world.y, 0};
  transform()->SetPosition(mousePos);
  Animator* a = animator.Get();
  // The fallback is looked up at each touch and not stored in the field.
  if (!a) a = gameObject()->GetComponent<Animator>();
  if (a) a->Play(kState, 0, 0);
}

}  // namespace lk::game
