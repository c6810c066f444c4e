/*
 * Tracks the press state of a control from pointer events and shows it as a tint, and sends the
 * calls stored in data. Two flags, held down and pointer over it, are set by the handlers;
 * RefreshTint turns them and the interactable state into one colour.
 */
#include "engine/ui/selectable.h"

#include "engine/platform/log.h"
#include "engine/ui/canvas_group.h"

namespace lk {

void PersistentCall::Reflect(StructBuilder<PersistentCall>& s) {
  s.Field("target", &PersistentCall::target)
      .Field("method", &PersistentCall::method)
      .Field("argument", &PersistentCall::argument);
}

void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const std::string& owner,
                           const std::string* argumentOverride) {
  // A handler may replace the list (a panel rewiring its buttons); go over a copy.
  const std::vector<PersistentCall> copy = calls;
  for (const PersistentCall& call : copy) {
    // Resolved per call, since an earlier call in the list may have destroyed this target.
    GameObject* target = call.target.Get();
    if (!target || target->IsDestroying()) {
      log::DataError(owner + ": the target of call \"" + call.method + "\" is missing", log::Channel::Ui);
      continue;
    }
    // The override only fills an empty argument: with "true" passed in, a call storing "mute"
    // still sends "mute".
    const std::string& arg = argumentOverride && call.argument.empty() ? *argumentOverride : call.argument;
    if (target->SendMessage(call.method, arg) == 0)
      log::DataError(owner + ": no component on " + target->Path() + " has method \"" + call.method + "\"",
                     log::Channel::Ui);
  }
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::IsInteractable() const {
  return interactable && GroupStateOf(gameObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject()->GetComponent<Graphic>();
}

void Selectable::RefreshTint() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  // Disabled wins over pressed, so a control switched off while held shows the disabled colour.
  g->SetTransitionTint(!IsInteractable() ? disabledColor : IsPressed() ? pressedColor : normalColor);
}

// A canvas group above can change without any pointer event, so the tint is recomputed each frame.
void Selectable::LateUpdate() {
  RefreshTint();
}

void Selectable::OnDisable() {
  // Forgets the press, so the control does not come back looking pressed when enabled again.
  pressed_ = inside_ = false;
  if (Graphic* g = TargetGraphic()) g->SetTransitionTint(Color::White());
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  // IsPressed needs both flags; setting this one here avoids depending on an enter event having
  // come first.
  inside_ = true;
  RefreshTint();
}

// Not gated by IsInteractable, so a control disabled during the press still lets go.
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  inside_ = true;
  RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  // pressed_ stays set, so sliding back over the control shows it pressed again.
  inside_ = false;
  RefreshTint();
}

}  // namespace lk
