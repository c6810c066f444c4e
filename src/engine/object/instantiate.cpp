/*
 * Copies an object tree in two passes that share one old-to-new map. The first builds every
 * object, transform and component and records each pair; the second copies component fields, which
 * needs the full map because a field may refer to an object anywhere in the tree.
 */
#include "engine/object/instantiate.h"

namespace lk {
namespace {

std::unique_ptr<GameObject> CopyStructure(const GameObject& src, CloneContext& ctx) {
  auto dst = GameObject::CreateDetached(src.name());
  dst->SetTag(src.tag());
  dst->SetActive(src.activeSelf());
  Transform* st = src.transform();
  Transform* dt = dst->transform();
  dt->SetLocalPosition(st->localPosition());
  dt->SetLocalEulerAngles(st->localEulerAngles());
  dt->SetLocalScale(st->localScale());
  ctx.map[const_cast<GameObject*>(&src)] = dst.get();
  ctx.map[st] = dt;
  for (const auto& c : src.components()) {
    // A skipped component gets no map entry, so a copied reference to it still points at the
    // original.
    if (c->IsDestroying() || !c->Type() || !c->Type()->create) continue;
    Component* copy = dst->AddComponent(c->Type());  // detached: no lifecycle yet
    copy->SetEnabled(c->enabled());
    ctx.map[c.get()] = copy;
  }
  for (Transform* child : st->children()) {
    if (child->gameObject()->IsDestroying()) continue;
    auto cc = CopyStructure(*child->gameObject(), ctx);
    // Ownership passes to the parent, whose destructor deletes its children.
    cc.release()->transform()->SetParent(dt, false);
  }
  return dst;
}

void CopyFields(CloneContext& ctx) {
  for (auto& [from, to] : ctx.map) {
    auto* src = dynamic_cast<Component*>(from);
    // Objects and transforms are in the map too, but their values were already copied in the first
    // pass.
    if (!src) continue;
    auto* dst = static_cast<Component*>(to);
    for (const auto& f : src->Type()->fields) f.copy(*src, *dst, ctx);
  }
}

}  // namespace

std::unique_ptr<GameObject> CloneTree(const GameObject& source) {
  CloneContext ctx;
  auto copy = CopyStructure(source, ctx);
  CopyFields(ctx);
  return copy;
}

}  // namespace lk
