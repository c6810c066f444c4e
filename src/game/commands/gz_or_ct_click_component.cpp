/*
 * Toggles a piece of furniture between open and closed, keeping its pictures, the colliders of the
 * things inside and its own tap area in step with one flag, isopen. Enabling the command collects
 * references from Target and its children, and each entry checks them again before it changes
 * anything. A toggle then works from the state before the change and writes the flag near the end,
 * just ahead of Continue. Missing parts stop the toggle and leave the block waiting, while a
 * missing sound does not.
 */
#include "game/commands/gz_or_ct_click_component.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/res/resources.h"
#include "flow/music_manager.h"
#include "game/base/command_util.h"

namespace lk::game {
namespace {
/// True when go and every object between it and top (top excluded) are active themselves.
bool ActiveBelow(const GameObject* go, const GameObject* top) {
  // The walk goes up from go and stops at top or at the root. When go is top itself the loop body
  // never runs, so the furniture's own renderer counts whatever its own flag says.
  for (const Transform* t = go->transform(); t && t->gameObject() != top; t = t->parent())
    if (!t->gameObject()->activeSelf()) return false;
  return true;
}
}  // namespace

const char* DefaultFurnitureSound(JiaJuType type) {
  switch (type) {
    case JiaJuType::ChouTi:
      return "Audios/chouti";
    case JiaJuType::ChuangLian:
      return "Audios/chuanglian";
    case JiaJuType::Delete:
      return "Audios/delete";
    case JiaJuType::Gz:
    case JiaJuType::BingXiang:
    // The default shares the cabinet sound, so a value outside the enumeration still yields a path
    // and callers never get null.
    default:
      return "Audios/KaiGuiZi";
  }
}

void GzOrCtClickComponent::TakeReferences() {
  // Everything is dropped before Target is tested, so a command without a Target keeps no
  // references from an earlier piece.
  childSprites.clear();
  open = nullptr;
  close = nullptr;
  mBoxCollider2D = nullptr;
  mPolygonCollider2D = nullptr;
  Clickable2D* target = Target.Get();
  if (!target) return;
  GameObject* furniture = target->gameObject();
  // Renderers of active objects only, the furniture's own first (depth first). Activity is read from the
  // own flags, as the objects below may not be marked active yet while a level is being enabled.
  for (SpriteRenderer* r : furniture->GetComponentsInChildren<SpriteRenderer>(true))
    if (ActiveBelow(r->gameObject(), furniture)) childSprites.emplace_back(r);
  // Child order is part of the level data's contract: child 0 carries the open outline and child 1
  // the closed one. Without needArea both references stay null, which MissingParts accepts.
  if (needArea) {
    open = furniture->transform()->GetChild(0);
    close = furniture->transform()->GetChild(1);
  }
  mBoxCollider2D = furniture->GetComponent<BoxCollider2D>();
  if (boxCountType == MenBoxCountType::ShuangKai)
    mPolygonCollider2D = furniture->GetComponent<PolygonCollider2D>();
}

std::string GzOrCtClickComponent::MissingParts() const {
  if (!Target) return "no Target";
  const bool polygon = boxCountType == MenBoxCountType::ShuangKai;
  // The box is required even without needArea, because this test comes before the one that ends
  // the check for such pieces. The same holds for the polygon of a ShuangKai piece.
  if (!mBoxCollider2D) return "no BoxCollider2D on the furniture";
  if (polygon && !mPolygonCollider2D) return "no PolygonCollider2D on the furniture (ShuangKai)";
  if (!needArea) return "";
  // The list holds the addresses of the two members, so comparing side with &open tells which
  // child the message must name.
  for (const Ref<Transform>* side : {&open, &close}) {
    const char* which = side == &open ? "child 0 (open)" : "child 1 (closed)";
    const Transform* t = side->Get();
    if (!t) return std::string("no ") + which + " for the tap area";
    if (!t->gameObject()->GetComponent<BoxCollider2D>()) return std::string(which) + " has no BoxCollider2D";
    if (polygon && !t->gameObject()->GetComponent<PolygonCollider2D>())
      return std::string(which) + " has no PolygonCollider2D";
  }
  return "";
}

void GzOrCtClickComponent::OnEnable() {
  Command::OnEnable();
  TakeReferences();
  if (const std::string missing = MissingParts(); !missing.empty())
    log::Error(Describe() + ": " + missing, log::Channel::Flow);
  // Only a closed start is enforced. For a piece that starts open the colliders inside keep
  // whatever state they have.
  if (!isopen)
    for (const auto& c : ItemArrys)
      if (Collider2D* collider = c.Get()) collider->SetEnabled(false);
}

void GzOrCtClickComponent::OnEnter() {
  // Null sides call for another look only with needArea, as they are normal without it.
  if (!mBoxCollider2D || (needArea && (!open || !close))) TakeReferences();  // set after enabling
  // Checked before anything changes, so a badly built piece is not left half toggled.
  if (const std::string missing = MissingParts(); !missing.empty()) {
    log::Error(Describe() + ": " + missing + "; the block waits here", log::Channel::Flow);
    return;
  }
  // The old state drives every step below. For a closed curtain wasOpen is false: picture 0 gets
  // alpha 0, the others alpha 1, the items become tappable and the tap area takes the shape of
  // child 0.
  const bool wasOpen = isopen;
  PlaySound();
  for (size_t i = 0; i < childSprites.size(); ++i) {
    SpriteRenderer* r = childSprites[i].Get();
    // A renderer that is gone is skipped but keeps its place in the list, so index 0 still means
    // the curtain's first picture.
    if (!r) continue;
    // A curtain's first picture is the closed curtain: it shows exactly when the others hide.
    const bool visible = jiaJuType == JiaJuType::ChuangLian && i == 0 ? wasOpen : !wasOpen;
    SetSpriteAlpha(r, visible);
  }
  for (const auto& c : ItemArrys)
    if (Collider2D* collider = c.Get()) collider->SetEnabled(!wasOpen);
  SetColliderArea(wasOpen);
  isopen = !wasOpen;
  Continue();
}

void GzOrCtClickComponent::SetSpriteAlpha(SpriteRenderer* renderer, bool visible) {
  if (!renderer) return;
  Color c = renderer->color;
  c.a = visible ? 1.0f : 0.0f;
  renderer->color = c;
}

void GzOrCtClickComponent::SetColliderArea(bool wasOpen) {
  if (!needArea) return;
  const Transform* source = wasOpen ? close.Get() : open.Get();
  BoxCollider2D* box = mBoxCollider2D.Get();
  if (!source || !box) return;
  if (const BoxCollider2D* from = source->gameObject()->GetComponent<BoxCollider2D>()) {
    box->SetSize(from->size());
    box->SetOffset(from->offset());
  }
  // ShuangKai copies the polygon in addition to the box above; DanKai is finished here.
  if (boxCountType != MenBoxCountType::ShuangKai) return;
  PolygonCollider2D* polygon = mPolygonCollider2D.Get();
  const PolygonCollider2D* from = source->gameObject()->GetComponent<PolygonCollider2D>();
  if (polygon && from) CopyPolygonShape(*from, *polygon);
}

void GzOrCtClickComponent::PlaySound() {
  // A loaded default stays in soundClip, so later toggles skip the load. After a failed load it is
  // still null, so the next toggle tries again and warns again.
  if (!soundClip) soundClip = Resources::Global().LoadClip(DefaultFurnitureSound(jiaJuType));
  if (!soundClip) {
    log::Warning(Describe() + ": no sound at \"" + DefaultFurnitureSound(jiaJuType) + "\"",
                 log::Channel::Audio);
    return;
  }
  MusicManager::Instance().PlaySound(soundClip, EffectVolume());
}

std::string GzOrCtClickComponent::GetSummary() const {
  if (!Target) return "Error: No target";
  return Target->gameObject()->name() + " Open:" + BoolText(isopen);
}

void GzOrCtClickComponent::Reflect(TypeBuilder<GzOrCtClickComponent>& t) {
  // The working references are reflected along with the settings, but values stored for them do
  // not last: TakeReferences clears and refills them on enabling.
  t.Field("Target", &GzOrCtClickComponent::Target)
      .Field("isopen", &GzOrCtClickComponent::isopen)
      .Field("needArea", &GzOrCtClickComponent::needArea)
      .Field("jiaJuType", &GzOrCtClickComponent::jiaJuType)
      .Field("boxCountType", &GzOrCtClickComponent::boxCountType)
      .Field("soundClip", &GzOrCtClickComponent::soundClip)
      .Field("ItemArrys", &GzOrCtClickComponent::ItemArrys)
      .Field("mBoxCollider2D", &GzOrCtClickComponent::mBoxCollider2D)
      .Field("mPolygonCollider2D", &GzOrCtClickComponent::mPolygonCollider2D)
      .Field("childSprites", &GzOrCtClickComponent::childSprites)
      .Field("open", &GzOrCtClickComponent::open)
      .Field("close", &GzOrCtClickComponent::close)
      .Method("PlaySound", &GzOrCtClickComponent::PlaySound);
}

}  // namespace lk::game
