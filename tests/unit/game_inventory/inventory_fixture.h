#pragma once
// The game's main scene of the core tests, with the inventory made real: an item catalogue and an item
// atlas of known sprite sizes, a bar of slots instantiating an item view template, the held item (picture,
// highlight child, drag component, trigger collider, item view), trigger physics, a recording mixer and a
// level flowchart for drop targets and item commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/recording_mixer.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sprite_renderer.h"
#include "flow/clickable2d.h"
#include "flow/draggable2d.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_commands.h"
#include "game/inventory/pick_item_drag.h"
#include "game/inventory/slot.h"
#include "game/inventory/store_item.h"
#include "game/inventory/ui_item.h"
#include "support/game_scene.h"

namespace lk::game::test {

/// Catalogue ids of the test items (kinds in brackets).
enum TestItem : int {
  kKey = 1,    // [qrv_d1_ykq] 80 x 80 px: extents 0.4
  kWide = 2,   // [qrv_d2_ykq] 100 x 40 px: extents (0.5, 0.2), shown at 0.6
  kEdge = 3,   // [qrv_d3_tizi] 90 x 90 px: extents exactly 0.45, scale 1
  kNote = 4,   // [qrv_d4_dchi] NeedShow
  kCoinA = 5,  // [qrv_d5_chanzi]
  kCoinB = 6,  // [qrv_d5_chanzi] same kind, another id
  kTall = 7,   // [qrv_d6_yu] 40 x 92 px: extents (0.2, 0.46), shown at 0.6
  kNote2 = 8,  // [qrv_d4_dchi] NeedShow, the kind of kNote
};

class InventoryTest : public GameSceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Builds the main scene with a bar of `slots` slots (shown, alone on the panel stack), the held item
  /// resting at (0, -20) and the level flowchart; the canvas draws in camera mode when asked.
  void BuildInventory(int slots = 4, bool cameraCanvas = false);

  /// Stores an item by id through the bar.
  bool Store(int id) { return bar->StoreItem(id); }
  /// The item view of slot i, or none.
  UIItem* View(int i) const { return slotList.at(i)->ItemView(); }
  /// The amount in slot i (0 when empty).
  int AmountAt(int i) const {
    UIItem* v = View(i);
    return v ? v->Amount : 0;
  }
  /// The count label of slot i ("-" when empty).
  std::string LabelAt(int i) const;
  /// True when slot i's view is active.
  bool ViewShown(int i) const {
    UIItem* v = View(i);
    return v && v->gameObject()->activeSelf();
  }
  /// The held record's id (0 when none).
  int HeldId() const {
    const ItemBase* r = inventory->HeldRecord();
    return r ? r->ID : 0;
  }
  /// A collectable scene object with a Clickable2D and a box collider.
  StoreItem* Collectable(const std::string& name, int id);
  /// A drop target at a world point: a trigger box with a PickItemDrag for these kinds starting `block`.
  PickItemDrag* DropTarget(const std::string& name, Vec2 at, std::vector<ItemType> kinds, Block* block);
  /// Screen point of slot i's centre.
  Vec2 SlotScreen(int i) const;
  /// Screen point of a world point.
  Vec2 WorldScreen(Vec2 world) const { return camera->WorldToScreen(world); }
  /// A drag of the pointer through the event system, a step per frame, with time for trigger contacts.
  void PointerDrag(Vec2 from, Vec2 to, int steps = 6);
  /// Effects played, as clip names.
  std::vector<std::string> Effects() const;

  Physics2D physics;
  RecordingMixer mixer;
  GameObject* held = nullptr;
  SpriteRenderer* heldRenderer = nullptr;
  SpriteRenderer* highlight = nullptr;
  Draggable2D* heldDrag = nullptr;
  std::vector<Slot*> slotList;
  std::shared_ptr<Template> itemTemplate;
  GameObject* levelObject = nullptr;
  Flowchart* levelFc = nullptr;
  Image* getItemImg = nullptr;
};

}  // namespace lk::game::test
