#pragma once
// One slot of the inventory bar, on the slot's interface image. A slot is empty exactly when its object
// has no child (one being destroyed does not count); an occupied slot's item view is its first child.
// Pressing the slot picks its item up; dragging from it drives the held item's drag component.
#include <memory>

#include "engine/object/component.h"
#include "engine/res/resources.h"
#include "engine/ui/pointer_events.h"
#include "game/inventory/item_base.h"

namespace lk::game {

class UIItem;

class Slot : public Component,
             public PointerDownHandler,
             public PointerClickHandler,
             public BeginDragHandler,
             public DragHandler,
             public EndDragHandler {
 public:
  std::shared_ptr<Template> PreItem;  // the item view template instantiated when an item arrives
  bool IsEndDrag = false;             // while true, drags from this slot do not move the held item

  /// True when no item view sits in the slot.
  bool IsEmpty() const { return ItemView() == nullptr; }
  /// The slot's item view (its first child that is not being destroyed), or none.
  UIItem* ItemView() const;

  /// Adds one unit: a unit more on the view there, or a new view showing the item.
  virtual void StoreItem(const std::shared_ptr<ItemBase>& item);
  /// Picks the slot's item up as the held item (nothing for an empty slot or the held kind's slot).
  virtual void OnClickDown();

  /// The kind of the slot's item (the slot must be occupied).
  ItemType GetItemType() const;
  /// The id of the slot's item (the slot must be occupied).
  int GetItemId() const;
  /// Puts the held item away (not held, to rest); the slot itself is not changed.
  void CloseUsedItem();
  /// Puts the held item away and destroys the slot's item view.
  void ClearItemInfo();
  /// Destroys the slot's item view (hidden now, gone at the end of the frame); the slot reads empty.
  void DestroyItemView();

  /// Pressing the slot picks its item up.
  void OnPointerDown(PointerEventData& e) override;
  /// A tap on the slot: tap to use selects it (when the player turned the option on).
  void OnPointerClick(PointerEventData& e) override;
  /// A drag from the slot: picks up, then the held item's drag begins at the pointer.
  void OnBeginDrag(PointerEventData& e) override;
  /// One drag step of the held item (held at rest while IsEndDrag).
  void OnDrag(PointerEventData& e) override;
  /// Ends the held item's drag.
  void OnEndDrag(PointerEventData& e) override;

  static void Reflect(TypeBuilder<Slot>& t);

 private:
  GameObject* MakeView();
};

}  // namespace lk::game
