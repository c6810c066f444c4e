#pragma once
// The inventory bar on "ItemInventoryTab_Panel": the row of slots at the bottom of the play screen. The
// same object carries the ItemInventoryTab_Panel through which the panel stack shows and hides the bar.
//
// Scene layout: the bar's object holds the Slot images (anywhere below it; their hierarchy order is the
// bar's order), each Slot with PreItem naming the item view template (an Image with a UIItem and a Text
// below it for the count). The bar is emptied on every level load.
#include "engine/object/scene_unload.h"
#include "game/inventory/inventory.h"

namespace lk::game {

class ItemInventoryTab : public Inventory {
 public:
  /// Name of the scene object that carries the bar.
  static constexpr const char* kObjectName = "ItemInventoryTab_Panel";

  /// The bar: the ItemInventoryTab of the active scene object "ItemInventoryTab_Panel", found on first
  /// request after the cached one went; none without it.
  static ItemInventoryTab* Instance();

  /// The first occupied slot holding the held record's kind, or none (for level scripts).
  Slot* FindItemByPickItem();

  static void Reflect(TypeBuilder<ItemInventoryTab>& t) { t.Base<Inventory>(); }

 private:
  static inline SceneScoped<Ref<ItemInventoryTab>> _instance;
};

}  // namespace lk::game
