/*
 * Reads the item catalogue and drives the single scene object that stands for whichever item is
 * held. PickItem gives that object a record, a picture and a scale; ShowPickItemInfo and
 * HighlightAtRest then start, resume and pause its two looping tweens. HidePickItemInfo and
 * PutHeldItemAway both end the holding and return the object to the position saved in Awake, but
 * the first also shows the picked bar view again. The record on the held view and the isPickedItem
 * flag are separate state: ending the holding clears the flag and leaves the record.
 */
#include "game/inventory/inventory_manager.h"

#include "engine/object/scene.h"
#include "engine/platform/log.h"
#include "engine/res/resources.h"
#include "game/inventory/item_inventory_tab.h"
#include "game/inventory/slot.h"
#include "game/inventory/ui_item.h"
#include "tween/tween_manager.h"

namespace lk::game {
namespace {

constexpr float kWobbleDegrees = -15.0f;
constexpr float kWobbleSeconds = 0.5f;
constexpr float kGlowAlpha = 0.5f;
constexpr float kGlowSeconds = 0.3f;
constexpr float kHighlightScale = 1.05f;
// With motion reduced the wobble becomes a pulse between the item's own colours and this warm tint.
constexpr Color kCalmWobbleTint{1.0f, 0.82f, 0.4f, 1.0f};

// The wobble and glow are decorative loops: the tween engine's reduced-motion switch decides their form.
TweenDef EndlessPingPong(float seconds) {
  // Shared by both tweens, so wobble and glow follow the same looping and reduced-motion rules and
  // differ in duration, target and channel.
  TweenDef d;
  d.duration = seconds;
  d.ease = Ease::Linear;
  d.loop = TweenLoop::PingPong;
  d.loops = -1;
  d.motion = TweenMotion::Flourish;
  d.calmColor = kCalmWobbleTint;
  return d;
}

}  // namespace

InventoryManager* InventoryManager::Instance() {
  // A failed search stores none, so the next request searches the scene again and can find a
  // manager that appeared later.
  if (!_instance.Alive()) {
    Scene* scene = Scene::Current();
    GameObject* go = scene ? scene->Find(kObjectName) : nullptr;
    _instance = go ? go->GetComponent<InventoryManager>() : nullptr;
  }
  return _instance.Get();
}

const ItemBase* InventoryManager::HeldRecord() const {
  const UIItem* view = PickeUIItem.Get();
  // The pointer is borrowed from the view's shared record. Callers must not keep it past a change
  // of the held item or a reload of the catalogue.
  return view ? view->Item.get() : nullptr;
}

Draggable2D* InventoryManager::PickedDrag() const {
  GameObject* held = pickedItem.Get();
  return held ? held->GetComponent<Draggable2D>() : nullptr;
}

SpriteRenderer* InventoryManager::HeldRenderer() const {
  GameObject* held = pickedItem.Get();
  return held ? held->GetComponent<SpriteRenderer>() : nullptr;
}

SpriteRenderer* InventoryManager::Highlight() const {
  GameObject* held = pickedItem.Get();
  // The highlight is found by position, so it must remain the first child of the held object in
  // the scene.
  Transform* child = held ? held->transform()->GetChild(0) : nullptr;
  return child ? child->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
}

void InventoryManager::Awake() {
  // Done in the creation step rather than at start, so a level loaded by another component's start
  // (test mode) already finds the rest position and the catalogue.
  if (GameObject* held = pickedItem.Get()) {
    // A view assigned in the scene data wins; the component on the held object is looked up just
    // when that field is empty.
    if (!PickeUIItem) PickeUIItem = held->GetComponent<UIItem>();
    if (!PickeUIItem)
      log::DataError(gameObject()->Path() + ": the held item has no UIItem", log::Channel::Game);
    OriPickItemPos = held->transform()->position();
  } else {
    log::Error(gameObject()->Path() + ": no held item (pickedItem) set; items cannot be picked up",
               log::Channel::Game);
  }
  ParseItemJson();
}

void InventoryManager::ParseItemJson() {
  // Emptied before loading, so a missing or malformed file leaves no old records in the catalogue.
  // Records already handed out live on through their shared pointers.
  itemList = ItemList();
  std::optional<std::string> text = Resources::Global().LoadText(kItemFile);
  if (!text) {
    log::Error(std::string("无法加载资源，路径为: ") + kItemFile, log::Channel::Game);
    return;
  }
  // The false argument turns parse exceptions off; bad text comes back as a discarded value,
  // tested next.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    log::DataError(std::string(kItemFile) + ": not valid JSON; the item catalogue stays empty",
                   log::Channel::Game);
    return;
  }
  // The list is filled in place: if element 5 is bad, elements 0 to 4 stay usable.
  const std::string error = ParseItemList(j, itemList);
  if (!error.empty())
    log::DataError(std::string(kItemFile) + ": " + error + "; the items after it are not read",
                   log::Channel::Game);
}

std::shared_ptr<ItemBase> InventoryManager::GetItemById(int id) const {
  for (const auto& item : itemList)
    if (item && item->ID == id) return item;
  return nullptr;
}

void InventoryManager::PickItem(const std::shared_ptr<ItemBase>& item) {
  // A null record changes nothing, so an item held before stays held.
  if (!item) return;
  if (UIItem* view = PickeUIItem.Get()) view->Item = item;
  std::shared_ptr<lk::Sprite> sprite = LoadItemSprite(*item);
  // The sprite has to be set before SetPickItemScale runs, since that method reads the size from
  // this renderer. A null sprite is assigned too, so the previous item's picture does not linger.
  if (SpriteRenderer* r = HeldRenderer()) r->sprite = sprite;
  if (SpriteRenderer* h = Highlight(); h && h->sprite != sprite) h->sprite = sprite;
  // The held picture matches the bar's: a large item is held at the bar's reduced scale too.
  SetPickItemScale();
  isPickedItem = true;
}

void InventoryManager::ShowPickItemInfo() {
  GameObject* held = pickedItem.Get();
  if (!held) return;
  SpriteRenderer* highlight = Highlight();
  TweenManager* tweens = TweenManager::Current();
  if (!tweens) {
    log::Error("no tween manager: the held item cannot wobble", log::Channel::Game);
  } else if (FirstPlayAni || !tweens->IsAlive(wobble_) || (highlight && !tweens->IsAlive(glow_))) {
    // Made once and afterwards only paused and resumed; made again only if something ended them.
    tweens->Stop(wobble_);
    // Both tweens are stopped even if just one has ended, so a new one never runs on top of a
    // survivor.
    tweens->Stop(glow_);
    wobble_ = tweens->RotateTo(held, {0, 0, kWobbleDegrees}, EndlessPingPong(kWobbleSeconds));
    if (highlight) {
      TweenDef glow = EndlessPingPong(kGlowSeconds);
      // The glow works on the material colour, the same channel HighlightAtRest resets to
      // OrihHight.
      glow.channel = ColorChannel::Material;
      glow_ = tweens->AlphaTo(highlight->gameObject(), kGlowAlpha, std::move(glow));
    }
    // Cleared only once the tweens exist. Without a tween manager it stays true, and a later call
    // can still create them.
    FirstPlayAni = false;
  } else {
    // The query starts at the held object but must also reach its child, because the glow runs
    // there.
    tweens->ResumeAll(TweenQuery(held, {}, true));
  }
  if (highlight) highlight->transform()->SetLocalScale({kHighlightScale, kHighlightScale, kHighlightScale});
}

void InventoryManager::HighlightAtRest() {
  GameObject* held = pickedItem.Get();
  if (!held) return;
  // Pausing comes first: a tween still running could overwrite the rotation and colours restored
  // below.
  if (TweenManager* tweens = TweenManager::Current()) tweens->PauseAll(TweenQuery(held, {}, true));
  held->transform()->SetLocalEulerAngles({0, 0, 0});
  // White removes the tint that the reduced-motion form of the wobble may have left on the
  // picture.
  if (SpriteRenderer* r = HeldRenderer()) r->SetColor(Color::White());
  if (SpriteRenderer* h = Highlight()) {
    h->transform()->SetLocalScale({1, 1, 1});
    h->SetColor(OrihHight, ColorChannel::Material);
  }
}

void InventoryManager::HidePickItemInfo2() {
  HighlightAtRest();
}

void InventoryManager::HidePickItemInfo(bool needSetScale) {
  isPickedItem = false;
  HighlightAtRest();
  ItemInventoryTab* bar = ItemInventoryTab::Instance();
  // The picked view may be gone or on its way out, for instance after its last unit was used, so
  // it is shown again only while it still lives.
  if (UIItem* view = bar ? bar->CurrSlotUiItem.Get() : nullptr; view && !view->gameObject()->IsDestroying())
    view->ShowItem();
  // needSetScale would size the item by its sprite here, but the next step sets scale 1 anyway.
  (void)needSetScale;
  if (GameObject* held = pickedItem.Get()) {
    held->transform()->SetPosition(OriPickItemPos);
    held->transform()->SetLocalScale({1, 1, 1});
  }
}

void InventoryManager::SetPickItemScale() {
  GameObject* held = pickedItem.Get();
  if (!held) return;
  SpriteRenderer* r = HeldRenderer();
  // A large sprite takes the manager's scale into account: at manager scale 2 the held item gets
  // 1.2, at scale 1 it gets 0.6. A missing sprite counts as not large and gives 1.
  if (r && IsLargeItemSprite(r->sprite.get()))
    held->transform()->SetLocalScale(transform()->localScale() * kLargeItemScale);
  else
    held->transform()->SetLocalScale({1, 1, 1});
}

void InventoryManager::RestoreUsedItem() {
  if (!HeldRecord()) return;
  ItemInventoryTab* bar = ItemInventoryTab::Instance();
  Slot* slot = bar ? bar->HeldItemSlot() : nullptr;
  if (!slot) return;
  // This view can differ from the one HidePickItemInfo shows, because HeldItemSlot falls back to
  // the first slot of the kind when the picked view no longer fits.
  if (UIItem* view = slot->ItemView()) view->ShowItem();
  HidePickItemInfo(true);
}

void InventoryManager::SetPickUIItemNull() {
  // Just the record goes; the picture, position and isPickedItem stay as they are.
  if (UIItem* view = PickeUIItem.Get()) view->Item = nullptr;
}

void InventoryManager::PutHeldItemAway() {
  isPickedItem = false;
  HighlightAtRest();
  GameObject* held = pickedItem.Get();
  if (!held) return;
  // The move home happens while the object is inactive. Its scale is left alone, as the next
  // PickItem sets it anew.
  held->SetActive(false);
  held->transform()->SetPosition(OriPickItemPos);
  held->SetActive(true);
}

// The name "HidePickItemInfo" is bound to the form without arguments, which passes false for
// needSetScale.
void InventoryManager::Reflect(TypeBuilder<InventoryManager>& t) {
  t.Field("FirstPlayAni", &InventoryManager::FirstPlayAni)
      .Field("OrihHight", &InventoryManager::OrihHight)
      .Field("HHight", &InventoryManager::HHight)
      .Field("OriPickItemPos", &InventoryManager::OriPickItemPos)
      .Field("pickedItem", &InventoryManager::pickedItem)
      .Field("PickeUIItem", &InventoryManager::PickeUIItem)
      .Field("isPickedItem", &InventoryManager::isPickedItem)
      .Method("ParseItemJson", &InventoryManager::ParseItemJson)
      .Method("ShowPickItemInfo", &InventoryManager::ShowPickItemInfo)
      .Method("HidePickItemInfo2", &InventoryManager::HidePickItemInfo2)
      .Method("HidePickItemInfo", &InventoryManager::HidePickItemInfoByName)
      .Method("SetPickItemScale", &InventoryManager::SetPickItemScale)
      .Method("RestoreUsedItem", &InventoryManager::RestoreUsedItem)
      .Method("SetPickUIItemNull", &InventoryManager::SetPickUIItemNull);
}

}  // namespace lk::game
