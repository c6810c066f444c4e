#pragma once
// Tap to use, for players who cannot drag precisely: with the option on, tapping a slot selects its item
// (the slot shows the selected frame) and the next tap on the scene carries the held item there and drops
// it, through the held item's own drag (Draggable2D), so every target, check and reaction of a drag
// applies. Tapping the selected slot again, or dropping on nothing, puts the item back. Dragging works as
// before, option or not.
//
// The component sits on the scene object "TapToUse" under the canvas, behind every other interface
// element; its child Catcher (an invisible full-screen picture) is shown only while a slot is selected, so
// the tap on the scene reaches it instead of the scene's own tap areas.
#include <memory>

#include "engine/object/component.h"
#include "engine/object/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/pointer_events.h"

namespace lk::game {

class Slot;

class TapToUse : public Component, public PointerClickHandler {
 public:
  /// Name of the scene object that carries it.
  static constexpr const char* kObjectName = "TapToUse";

  Ref<GameObject> Catcher;                 // the full-screen tap catcher, shown while a slot is selected
  std::shared_ptr<Sprite> SelectedSprite;  // the frame of the selected slot

  /// The component of the active scene object "TapToUse", or none.
  static TapToUse* Instance();

  /// A tap on a slot (Slot calls it; nothing while the option is off): selects it, or cancels when it is
  /// the selected one or empty.
  void OnSlotTapped(Slot* slot);
  /// A drag from the bar began: the selection gives way to it (the item stays held by the drag).
  void OnSlotDragged();
  /// The selected slot, or none.
  Slot* Selected() const;
  /// True from the tap on the scene until the drop.
  bool IsCarrying() const { return carrying_; }

  /// The tap on the scene: the held item is carried to it.
  void OnPointerClick(PointerEventData& e) override;
  /// Counts fixed steps, so the drop waits for the physics to see the item over its target.
  void FixedUpdate() override;
  /// Drops a carried item; lets go of a selection whose item went (used, level left).
  void Update() override;

  static void Reflect(TypeBuilder<TapToUse>& t);

 private:
  void Select(Slot* slot);
  void ClearSelection();
  void PutBack();
  void Drop();

  Ref<Slot> selected_;
  bool selecting_ = false;              // a slot was selected (its object may have gone since)
  std::shared_ptr<Sprite> slotSprite_;  // the selected slot's own sprite, given back on deselect
  bool carrying_ = false;
  int fixedSteps_ = 0;
  Vec2 dropAt_{};
};

}  // namespace lk::game
