#pragma once
// The item manager on "InventoryManager_Empty": the item catalogue, and the one shared held item, the
// scene object that shows the item picked from the bar, follows the drag and wobbles over a target that
// accepts it.
//
// The held item (pickedItem) carries a SpriteRenderer with the picture, a first child with another
// SpriteRenderer (the highlight: same sprite, its material colour and scale animate), a Draggable2D and
// a collider for the drop targets, and a UIItem naming the record held.
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "engine/object/scene_unload.h"
#include "engine/render/sprite_renderer.h"
#include "flow/draggable2d.h"
#include "game/inventory/item_base.h"
#include "tween/tween_def.h"

namespace lk::game {

class UIItem;

class InventoryManager : public Component {
 public:
  /// Name of the scene object that carries the manager.
  static constexpr const char* kObjectName = "InventoryManager_Empty";
  /// Resource path of the item catalogue.
  static constexpr const char* kItemFile = "Jsons/Item";

  /// The manager of the active scene object "InventoryManager_Empty", found on first request after the
  /// cached one went; none without it.
  static InventoryManager* Instance();

  ItemList itemList;                 // the catalogue, in file order
  bool FirstPlayAni = true;          // the highlight tweens have not been made yet
  Color OrihHight = Color::White();  // the highlight child's resting material colour
  Color HHight = Color::White();     // a second highlight colour (kept for scene data)
  Vec3 OriPickItemPos{};             // rest position of the held item (its world position at start)
  Ref<GameObject> pickedItem;        // the held item
  Ref<UIItem> PickeUIItem;           // the item view on pickedItem, taken at start
  bool isPickedItem = false;         // an item is held

  /// The held item object (none when the scene gives none).
  GameObject* PickedItem() const { return pickedItem.Get(); }
  /// True while an item is held.
  bool IsPickedItem() const { return isPickedItem; }
  /// The record of the held item view (it stays set after a put-away, until SetPickUIItemNull); none.
  const ItemBase* HeldRecord() const;
  /// The drag component of the held item, or none.
  Draggable2D* PickedDrag() const;

  /// Creation step: takes the held item's view and rest position, then reads the catalogue.
  void Awake() override;
  /// Replaces the catalogue with the records of "Jsons/Item" (those before a bad element stay).
  void ParseItemJson();
  /// The first record with that id, or none.
  std::shared_ptr<ItemBase> GetItemById(int id) const;

  /// Makes the record the held one and shows its picture on the held item.
  void PickItem(const std::shared_ptr<ItemBase>& item);
  /// Starts (the first time) or resumes the wobble and glow; the highlight grows to 1.05.
  void ShowPickItemInfo();
  /// Pauses the wobble and glow and puts the highlight at rest; the item stays held.
  void HidePickItemInfo2();
  /// Stops holding: highlight at rest, the picked view shown in its slot again, the item to rest at scale 1.
  void HidePickItemInfo(bool needSetScale);
  /// Sizes the held item by its sprite: 0.6 times the manager's own scale when large, else 1.
  void SetPickItemScale();
  /// Puts the held item back into the slot of its kind (nothing when that kind left the bar).
  void RestoreUsedItem();
  /// Forgets the held record.
  void SetPickUIItemNull();
  /// Sends the held item to rest: not held, highlight at rest, deactivated, moved to rest, activated.
  void PutHeldItemAway();

  static void Reflect(TypeBuilder<InventoryManager>& t);

 private:
  SpriteRenderer* HeldRenderer() const;
  SpriteRenderer* Highlight() const;
  void HighlightAtRest();
  void HidePickItemInfoByName() { HidePickItemInfo(false); }

  static inline SceneScoped<Ref<InventoryManager>> _instance;
  TweenHandle wobble_, glow_;
};

}  // namespace lk::game
