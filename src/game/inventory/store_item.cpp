/*
 * Turns a tap on a scene object into an item in the inventory bar. While enabled, the component
 * listens on the global dispatcher for object clicks and reacts to those of its own Clickable2D. A
 * tap first asks the bar whether the item fits, and only then starts the sound, stores the item
 * and hides the object.
 */
#include "game/inventory/store_item.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "flow/flow_events.h"
#include "flow/music_manager.h"
#include "game/base/command_util.h"
#include "game/base/game_services.h"
#include "game/inventory/item_inventory_tab.h"

namespace lk::game {

void StoreItem::OnEnable() {
  clickableObject = gameObject()->GetComponent<Clickable2D>();
  eventDispatcher = &EventDispatcher::Global();
  clicked_ = eventDispatcher->Subscribe<ObjectClickedEvent>([this](const ObjectClickedEvent& e) {
    // The subscription is not tied to one object, so the click is matched by component; the null
    // test keeps an event without a clickable from matching when this object has none either.
    if (e.clickable && e.clickable == clickableObject.Get()) OnClickItem();
  });
}

void StoreItem::OnDisable() {
  clicked_.Reset();
  eventDispatcher = nullptr;
}

void StoreItem::OnClickItem() {
  ItemInventoryTab* bar = ItemInventoryTab::Instance();
  if (!bar) {
    log::Error(gameObject()->Path() + ": no inventory bar (ItemInventoryTab_Panel); the item stays",
               log::Channel::Game);
    return;
  }
  // An item the bar cannot take stays in the scene, so the player can come back for it.
  if (!bar->CanStoreItem(Id)) {
    bar->StoreItem(Id);  // refused: logs the bar's warning
    return;
  }
  if (Approximately(Delay, 0))
    PlaySound();
  else
    Invoke("PlaySound", Delay);
  if (GameServices* services = GameServices::Get())
    services->StoreItem(std::to_string(Id));
  else
    bar->StoreItem(Id);
  if (NeedHide) gameObject()->SetActive(false);
}

void StoreItem::PlaySound() {
  if (SoundClip) MusicManager::Instance().PlaySound(SoundClip, EffectVolume());
}

// OnClickItem names PlaySound by string for a delayed sound, so renaming the method means changing
// that string too.
void StoreItem::Reflect(TypeBuilder<StoreItem>& t) {
  t.Field("Id", &StoreItem::Id)
      .Field("NeedHide", &StoreItem::NeedHide)
      .Field("SoundClip", &StoreItem::SoundClip)
      .Field("Delay", &StoreItem::Delay)
      .Method("OnClickItem", &StoreItem::OnClickItem)
      .Method("PlaySound", &StoreItem::PlaySound);
}

}  // namespace lk::game
