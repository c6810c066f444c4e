#include "game/inventory/ui_item.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "game/inventory/get_item_panel.h"
#include "game/inventory/inventory_manager.h"
#include "game/ui/ui_manager.h"

namespace lk::game {

Image* UIItem::Item_Img() {
  if (!item_Img) item_Img = gameObject()->GetComponent<Image>();
  return item_Img.Get();
}

Text* UIItem::Amount_Text() {
  if (!amount_Text) amount_Text = gameObject()->GetComponentInChildren<Text>(true);
  return amount_Text.Get();
}

void UIItem::SetItem(const std::shared_ptr<ItemBase>& item, int amount) {
  transform()->SetLocalScale({1, 1, 1});
  Item = item;
  Amount = amount;
  if (!item) {
    log::Error("item view " + gameObject()->Path() + ": no record to show", log::Channel::Game);
    return;
  }
  std::shared_ptr<lk::Sprite> sprite = LoadItemSprite(*item);
  if (Image* img = Item_Img()) {
    img->sprite = sprite;
    if (sprite) img->SetNativeSize();
  }
  if (IsLargeItemSprite(sprite.get()))
    transform()->SetLocalScale({kLargeItemScale, kLargeItemScale, kLargeItemScale});

  if (item->NeedShow) {
    InventoryManager* manager = InventoryManager::Instance();
    // The held object keeps its last record after it is put away; only an item in hand counts.
    const ItemBase* held = manager && manager->IsPickedItem() ? manager->HeldRecord() : nullptr;
    // Taking up a unit of the kind already in hand is no news worth a panel.
    if (!held || held->ItemType != item->ItemType) {
      if (auto* panel = UIManager::Instance().KnownPanel<GetItem_Panel>(UIPanelType::GetItem_Panel))
        panel->SetGetItemInfo(sprite, false);
      else
        log::Error("item " + std::to_string(item->ID) + " asks for the got-item panel, but there is none",
                   log::Channel::Game);
    }
  }
  if (Text* label = Amount_Text()) label->SetText("");
}

void UIItem::ShowAmount() {
  if (Text* label = Amount_Text()) label->SetText(Amount >= 2 ? std::to_string(Amount) : "");
}

void UIItem::AddAmount(int n) {
  Amount += n;
  ShowAmount();
}

void UIItem::ReduceAmount(int n) {
  Amount -= n;
  ShowAmount();
}

void UIItem::HideItem() {
  gameObject()->SetActive(false);
}

void UIItem::ShowItem() {
  gameObject()->SetActive(true);
}

void UIItem::SetLocalPos(Vec3 position) {
  transform()->SetLocalPosition(position);
}

bool UIItem::IsItemMulti() {
  // A view without a label counts by its amount, which is what the label would show.
  if (Text* label = Amount_Text()) return !label->text.empty();
  return Amount >= 2;
}

void UIItem::Reflect(TypeBuilder<UIItem>& t) {
  t.Field("Amount", &UIItem::Amount)
      .Field("item_Img", &UIItem::item_Img)
      .Field("amount_Text", &UIItem::amount_Text)
      .Method("HideItem", &UIItem::HideItem)
      .Method("ShowItem", &UIItem::ShowItem);
}

}  // namespace lk::game
