#pragma once
// Base of the controls the player presses: interactable flag (with the canvas groups above) and a colour
// tint on the target graphic for the normal, pressed and disabled states.
#include <string>

#include "engine/object/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace lk {

/// A call stored in data: SendMessage(method, argument) on the target object.
struct PersistentCall {
  Ref<GameObject> target;
  std::string method;
  std::string argument;
  static void Reflect(StructBuilder<PersistentCall>& s);
};

/// Sends each call; a target without any receiver of the method is reported as bad data.
void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const std::string& owner,
                           const std::string* argumentOverride = nullptr);

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // none: the graphic on this object
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  static void Reflect(TypeBuilder<Selectable>& t);
  void LateUpdate() override;
  void OnDisable() override;

  /// True when the flag and every canvas group above allow interaction.
  bool IsInteractable() const;
  /// True while held down with the pointer over it.
  bool IsPressed() const { return pressed_ && inside_; }
  /// The graphic the tint goes on.
  Graphic* TargetGraphic() const;
  /// Puts the state tint on the target graphic now (LateUpdate does it every frame).
  void RefreshTint();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 private:
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace lk
