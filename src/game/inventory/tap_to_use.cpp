#include "game/inventory/tap_to_use.h"

#include "engine/object/scene.h"
#include "engine/object/scene_unload.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "flow/draggable2d.h"
#include "flow/event_dispatcher.h"
#include "flow/flow_events.h"
#include "game/base/player_options.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/slot.h"

namespace lk::game {
namespace {

SceneScoped<Ref<TapToUse>> gInstance;

}  // namespace

TapToUse* TapToUse::Instance() {
  if (!gInstance.Alive()) {
    Scene* scene = Scene::Current();
    GameObject* go = scene ? scene->Find(kObjectName) : nullptr;
    gInstance = go ? go->GetComponent<TapToUse>() : nullptr;
  }
  return gInstance.Get();
}

Slot* TapToUse::Selected() const {
  return selected_.Get();
}

void TapToUse::OnSlotTapped(Slot* slot) {
  if (!PlayerOptions::TapToUse() || carrying_ || !slot) return;
  if (slot == selected_.Get() || slot->IsEmpty()) {
    if (selecting_) PutBack();
    return;
  }
  // The press on the slot has already picked its item up; the tap makes it the one to use.
  InventoryManager* manager = InventoryManager::Instance();
  if (!manager || !manager->IsPickedItem()) return;
  Select(slot);
}

void TapToUse::OnSlotDragged() {
  if (!carrying_) ClearSelection();
}

void TapToUse::Select(Slot* slot) {
  ClearSelection();
  selected_ = slot;
  selecting_ = true;
  if (Image* frame = slot->gameObject()->GetComponent<Image>()) {
    slotSprite_ = frame->sprite;
    if (SelectedSprite) frame->sprite = SelectedSprite;
  }
  if (GameObject* catcher = Catcher.Get()) catcher->SetActive(true);
}

void TapToUse::ClearSelection() {
  if (Slot* slot = selected_.Get())
    if (Image* frame = slot->gameObject()->GetComponent<Image>()) frame->sprite = slotSprite_;
  selected_ = nullptr;
  selecting_ = false;
  slotSprite_ = nullptr;
  if (GameObject* catcher = Catcher.Get()) catcher->SetActive(false);
}

void TapToUse::PutBack() {
  ClearSelection();
  if (InventoryManager* manager = InventoryManager::Instance()) manager->RestoreUsedItem();
}

void TapToUse::OnPointerClick(PointerEventData& e) {
  Slot* slot = selected_.Get();
  if (carrying_ || !slot) return;
  InventoryManager* manager = InventoryManager::Instance();
  Draggable2D* drag = manager ? manager->PickedDrag() : nullptr;
  GameObject* held = manager ? manager->PickedItem() : nullptr;
  if (!drag || !held) {
    log::Error("tap to use: no held item with a Draggable2D to carry", log::Channel::Game);
    ClearSelection();
    return;
  }
  // The blockers are up (a result is coming): the item stays where it is, as a drag's would.
  if (slot->IsEndDrag) return;
  const Camera* cam = Camera::Main(scene());
  dropAt_ = cam ? cam->ScreenToWorld(e.position) : e.worldPosition;
  drag->BeginDrag(held->transform()->position().XY());
  drag->Drag(dropAt_);
  carrying_ = true;
  fixedSteps_ = 0;
  if (GameObject* catcher = Catcher.Get()) catcher->SetActive(false);
}

void TapToUse::FixedUpdate() {
  if (carrying_) ++fixedSteps_;
}

void TapToUse::Update() {
  if (carrying_) {
    // Contacts are found in the physics step after each fixed update; one is enough.
    if (fixedSteps_ >= 1) Drop();
    return;
  }
  Slot* slot = selected_.Get();
  InventoryManager* manager = InventoryManager::Instance();
  if (selecting_ && (!slot || slot->IsEmpty() || !manager || !manager->IsPickedItem())) ClearSelection();
}

void TapToUse::Drop() {
  carrying_ = false;
  InventoryManager* manager = InventoryManager::Instance();
  Draggable2D* drag = manager ? manager->PickedDrag() : nullptr;
  if (!drag || !drag->IsDragging()) {
    ClearSelection();
    return;
  }
  bool cancelled = false;
  EventDispatcher::Subscription watch = EventDispatcher::Global().Subscribe<DragCancelledEvent>(
      [&cancelled, drag](const DragCancelledEvent& e) { cancelled = cancelled || e.draggable == drag; });
  drag->EndDrag(dropAt_);
  watch.Reset();
  // A drop on nothing that takes the item: it goes back to its slot, as a second tap on the slot would.
  if (cancelled)
    PutBack();
  else
    ClearSelection();
}

void TapToUse::Reflect(TypeBuilder<TapToUse>& t) {
  t.Field("Catcher", &TapToUse::Catcher).Field("SelectedSprite", &TapToUse::SelectedSprite);
}

}  // namespace lk::game
