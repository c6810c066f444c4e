#pragma once
// Fades a subtree of the interface and decides whether it takes pointer rays and input.
#include "engine/object/component.h"
#include "engine/render/colored.h"

namespace lk {

class CanvasGroup : public Component, public Colored {
 public:
  float alpha = 1;
  bool blocksRaycasts = true;       // false: pointer rays pass through everything below this object
  bool interactable = true;         // false: buttons and sliders below do not respond
  bool ignoreParentGroups = false;  // true: groups above do not affect this subtree

  static void Reflect(TypeBuilder<CanvasGroup>& t);

  /// The group's alpha as a white colour (both channels).
  Color GetColor(ColorChannel channel = ColorChannel::Main) const override;
  /// Takes the colour's alpha as the group's alpha.
  void SetColor(Color c, ColorChannel channel = ColorChannel::Main) override;
};

/// What the groups above an object (and on it) add up to.
struct GroupState {
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
};

/// Folds a group into the state of its parent.
GroupState Combine(const GroupState& parent, const CanvasGroup& group);
/// The combined state of every enabled group on the object and its ancestors.
GroupState GroupStateOf(const GameObject* go);

}  // namespace lk
