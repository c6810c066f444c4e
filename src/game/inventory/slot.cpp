#include "game/inventory/slot.h"

#include "engine/object/scene.h"
#include "engine/platform/assert.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/base/clone_name.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_inventory_tab.h"
#include "game/inventory/tap_to_use.h"
#include "game/inventory/ui_item.h"

namespace lk::game {
namespace {

// Where an interface element stands in the world: on a camera canvas its world position already is; on
// an overlay canvas (world units are screen pixels) it is its screen point seen through the main camera.
Vec2 InterfaceToWorld(const GameObject* ui) {
  const Vec2 p = ui->transform()->position().XY();
  const Canvas* canvas = RootCanvasOf(ui);
  if (!canvas || canvas->EventCamera()) return p;
  const Camera* cam = Camera::Main(ui->scene());
  return cam ? cam->ScreenToWorld(p) : p;
}

}  // namespace

UIItem* Slot::ItemView() const {
  for (Transform* child : transform()->children()) {
    GameObject* go = child->gameObject();
    if (go->IsDestroying()) continue;
    return go->GetComponent<UIItem>();
  }
  return nullptr;
}

GameObject* Slot::MakeView() {
  Scene* s = scene();
  if (!s) return nullptr;
  if (PreItem && PreItem->root) {
    GameObject* go = s->Instantiate(*PreItem->root, transform(), false);
    RemoveCloneFromName(go);
    if (!go->GetComponent<UIItem>()) go->AddComponent<UIItem>();
    return go;
  }
  // Without a template the slot still shows the item: a bare picture with a count label.
  log::DataError(gameObject()->Path() + ": no item view template (PreItem); a plain view is used",
                 log::Channel::Game);
  GameObject* go = s->CreateObject("Item", transform());
  EnsureRectTransform(go);
  go->AddComponent<Image>()->raycastTarget = false;
  GameObject* label = s->CreateObject("Amount_Text", go->transform());
  EnsureRectTransform(label);
  label->AddComponent<Text>()->raycastTarget = false;
  return go->AddComponent<UIItem>()->gameObject();
}

void Slot::StoreItem(const std::shared_ptr<ItemBase>& item) {
  if (UIItem* view = ItemView()) {
    view->AddAmount(1);
    return;
  }
  GameObject* go = MakeView();
  if (!go) return;
  go->transform()->SetLocalPosition({0, 0, 0});
  go->transform()->SetLocalScale({1, 1, 1});
  go->GetComponent<UIItem>()->SetItem(item, 1);
}

ItemType Slot::GetItemType() const {
  UIItem* view = ItemView();
  LK_ASSERT(view && view->Item);
  return view && view->Item ? view->Item->ItemType : ItemType::d_sdt;
}

int Slot::GetItemId() const {
  UIItem* view = ItemView();
  LK_ASSERT(view && view->Item);
  return view && view->Item ? view->Item->ID : 0;
}

void Slot::CloseUsedItem() {
  if (InventoryManager* manager = InventoryManager::Instance()) manager->PutHeldItemAway();
}

void Slot::ClearItemInfo() {
  CloseUsedItem();
  DestroyItemView();
}

void Slot::DestroyItemView() {
  UIItem* view = ItemView();
  if (!view) return;
  // Hidden at once; the destroy itself waits for the end of the frame, and a view being destroyed no
  // longer counts, so the slot reads empty from now on.
  GameObject* go = view->gameObject();
  go->SetActive(false);
  if (Scene* s = scene()) s->Destroy(go);
}

void Slot::OnClickDown() {
  UIItem* view = ItemView();
  if (!view || !view->Item) return;
  InventoryManager* manager = InventoryManager::Instance();
  ItemInventoryTab* bar = ItemInventoryTab::Instance();
  if (!manager || !bar) {
    log::Error("no InventoryManager_Empty or ItemInventoryTab_Panel: nothing can be picked up",
               log::Channel::Game);
    return;
  }
  if (manager->IsPickedItem()) {
    const ItemBase* held = manager->HeldRecord();
    if (held && held->ItemType == view->Item->ItemType) return;
    // The unit held before goes back to the bar where it came from.
    if (Slot* previous = bar->HeldItemSlot())
      if (UIItem* shown = previous->ItemView()) shown->ShowItem();
  }
  if (GameObject* held = manager->PickedItem()) {
    // Over the slot, at the held item's own depth.
    const Vec2 at = InterfaceToWorld(view->gameObject());
    held->transform()->SetPosition({at.x, at.y, held->transform()->position().z});
  }
  manager->PickItem(view->Item);
  bar->CurrSlotUiItem = view;
  if (!view->IsItemMulti()) view->HideItem();
}

void Slot::OnPointerDown(PointerEventData& e) {
  (void)e;
  OnClickDown();
}

void Slot::OnPointerClick(PointerEventData& e) {
  (void)e;
  if (TapToUse* tap = TapToUse::Instance()) tap->OnSlotTapped(this);
}

void Slot::OnBeginDrag(PointerEventData& e) {
  if (IsEmpty()) return;
  if (TapToUse* tap = TapToUse::Instance()) tap->OnSlotDragged();
  OnClickDown();
  InventoryManager* manager = InventoryManager::Instance();
  Draggable2D* drag = manager ? manager->PickedDrag() : nullptr;
  if (!drag) return;
  // The drag begins where the finger went down (the item sits under it), not where it crossed the drag
  // threshold, so the held item keeps the grip it was picked up with.
  const Camera* cam = Camera::Main(scene());
  drag->BeginDrag(cam ? cam->ScreenToWorld(e.pressPosition) : e.pressPosition);
}

void Slot::OnDrag(PointerEventData& e) {
  if (IsEmpty()) return;
  InventoryManager* manager = InventoryManager::Instance();
  if (!manager) return;
  if (IsEndDrag) {
    if (GameObject* held = manager->PickedItem()) held->transform()->SetPosition(manager->OriPickItemPos);
    return;
  }
  if (Draggable2D* drag = manager->PickedDrag()) drag->Drag(e.worldPosition);
}

void Slot::OnEndDrag(PointerEventData& e) {
  // Ends a drag this slot began even when its item went meanwhile, so the held item is never left
  // dragging.
  InventoryManager* manager = InventoryManager::Instance();
  Draggable2D* drag = manager ? manager->PickedDrag() : nullptr;
  if (drag && drag->IsDragging()) drag->EndDrag(e.worldPosition);
}

void Slot::Reflect(TypeBuilder<Slot>& t) {
  t.Field("PreItem", &Slot::PreItem)
      .Field("IsEndDrag", &Slot::IsEndDrag)
      .Method("OnClickDown", &Slot::OnClickDown)
      .Method("CloseUsedItem", &Slot::CloseUsedItem)
      .Method("ClearItemInfo", &Slot::ClearItemInfo);
}

}  // namespace lk::game
