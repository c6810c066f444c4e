/*
 * Tracks which colliders touch from one step to the next and tells listeners when a contact begins
 * or ends. Each collider seen in a step has a proxy, whose index is the user value of its tree
 * leaf; the proxy also keeps what an exit event needs once the collider is gone. Step refreshes
 * proxies, drops unseen ones, ends broken contacts, then finds new ones, and only afterwards
 * delivers the queued events. Each contact is held twice, as a key in contactKeys_ and in both
 * partner lists, and the two must change together.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>

#include "engine/object/scene.h"
#include "engine/platform/assert.h"

namespace lk {
namespace {

// Starts at 1 so that a collider's default proxyWorld_ of 0 matches no world.
uint32_t gNextWorldId = 1;

}  // namespace

Physics2D::Physics2D() : id_(gNextWorldId++) {}
Physics2D::~Physics2D() = default;

int Physics2D::Acquire(Collider2D* c) {
  int index;
  if (!freeProxies_.empty()) {
    index = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    index = static_cast<int>(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[static_cast<size_t>(index)];
  p.collider = c;
  p.owner = c->gameObject();
  p.ref = c;
  p.ownerRef = p.owner;
  p.tag = p.owner->tag();
  p.name = p.owner->name();
  p.serial = c->serial();
  p.version = c->transform()->Version();
  p.revision = c->shapeRevision();
  p.trigger = c->isTrigger();
  p.leaf = tree_.Insert(c->bounds(), index);
  p.partners.clear();
  c->proxyWorld_ = id_;
  c->proxyIndex_ = index;
  return index;
}

// The contacts must be removed first, because the serial and partner list are wiped here. The
// serial becomes 0, so Step skips the slot until Acquire reuses it.
void Physics2D::Release(int index) {
  Proxy& p = proxies_[static_cast<size_t>(index)];
  tree_.Remove(p.leaf);
  p = Proxy{};
  freeProxies_.push_back(index);
}

void Physics2D::AddContact(int a, int b) {
  Proxy& pa = proxies_[static_cast<size_t>(a)];
  Proxy& pb = proxies_[static_cast<size_t>(b)];
  contactKeys_.insert(PairKey(pa.serial, pb.serial));
  pa.partners.push_back(b);
  pb.partners.push_back(a);
}

// Edits both partner lists by moving the last entry into the gap, so callers loop over a copy of
// the list.
void Physics2D::RemoveContact(int a, int b) {
  Proxy& pa = proxies_[static_cast<size_t>(a)];
  Proxy& pb = proxies_[static_cast<size_t>(b)];
  contactKeys_.erase(PairKey(pa.serial, pb.serial));
  auto drop = [](std::vector<int>& list, int v) {
    auto it = std::find(list.begin(), list.end(), v);
    if (it != list.end()) {
      *it = list.back();
      list.pop_back();
    }
  };
  drop(pa.partners, b);
  drop(pb.partners, a);
}

// When live is false the owner pointer may dangle, so only the stored refs, tag and name are used.
Physics2D::Side Physics2D::SideOf(Proxy& p, bool live) {
  if (live) {
    // Only read at events, so tags and names cost nothing in steps where nothing happens.
    if (p.owner->tag() != p.tag) p.tag = p.owner->tag();
    if (p.owner->name() != p.name) p.name = p.owner->name();
  }
  return {p.ref, p.ownerRef, p.tag, p.name};
}

void Physics2D::Step(Scene& scene) {
  LK_ASSERT(!stepping_);
  stepping_ = true;
  ++step_;
  stats_ = {};
  moved_.clear();
  events_.clear();

  // 1. Every usable collider gets or refreshes its proxy; changed ones are marked moved.
  for (Collider2D* c : Collider2D::Enabled()) {
    if (!c->UsableIn(&scene)) continue;
    ++stats_.colliders;
    int index = -1;
    // The remembered slot may belong to another world, lie past the end after Reset, or have
    // passed to another collider; the serial check catches the last case. A collider disabled and
    // enabled again between two steps still matches and keeps its proxy.
    if (c->proxyWorld_ == id_ && c->proxyIndex_ >= 0 &&
        static_cast<size_t>(c->proxyIndex_) < proxies_.size() &&
        proxies_[static_cast<size_t>(c->proxyIndex_)].serial == c->serial())
      index = c->proxyIndex_;
    if (index < 0) {
      index = Acquire(c);
      moved_.push_back(index);
      proxies_[static_cast<size_t>(index)].seenStep = step_;
      continue;
    }
    Proxy& p = proxies_[static_cast<size_t>(index)];
    p.seenStep = step_;
    p.collider = c;
    uint32_t version = c->enabledTransform_->Version();
    // The trigger flag is compared separately because changing it does not raise the shape
    // revision, yet it decides which pairs may touch.
    if (version != p.version || c->shapeRevision() != p.revision || c->isTrigger() != p.trigger) {
      p.version = version;
      p.revision = c->shapeRevision();
      p.trigger = c->isTrigger();
      tree_.Move(p.leaf, c->bounds());
      moved_.push_back(index);
    }
  }
  stats_.moved = static_cast<int>(moved_.size());

  // 2. Proxies not seen belong to colliders disabled, deactivated or destroyed since the last step.
  for (size_t i = 0; i < proxies_.size(); ++i) {
    Proxy& p = proxies_[i];
    if (p.serial == 0 || p.seenStep == step_) continue;
    std::vector<int> partners = p.partners;
    for (int q : partners) {
      Proxy& other = proxies_[static_cast<size_t>(q)];
      // The partner may be gone too, so its seenStep decides whether its owner may be read.
      // RemoveContact clears both sides, so the pair gets one exit even if both vanished.
      PushEvent(false, p, false, other, other.seenStep == step_);
      RemoveContact(static_cast<int>(i), q);
    }
    Release(static_cast<int>(i));
  }

  // 3. Contacts of changed colliders that no longer hold.
  std::vector<int> partners;
  for (int index : moved_) {
    Proxy& p = proxies_[static_cast<size_t>(index)];
    partners = p.partners;
    for (int q : partners) {
      Proxy& other = proxies_[static_cast<size_t>(q)];
      bool touching = (p.trigger || other.trigger) && p.owner != other.owner;
      if (touching) {
        ++stats_.shapeTests;
        touching = ShapesOverlap(p.collider->worldShape(), other.collider->worldShape());
      }
      if (!touching) {
        PushEvent(false, p, true, other, true);
        RemoveContact(index, q);
      }
    }
  }

  // 4. New contacts of changed colliders; pairs of two unchanged colliders cannot have changed.
  for (int index : moved_) {
    const Aabb box = proxies_[static_cast<size_t>(index)].collider->bounds();
    // Query keeps its stack in the tree, so this callback must not start another query on tree_ or
    // change it.
    tree_.Query(box, [&](int q) {
      if (q == index) return true;
      Proxy& p = proxies_[static_cast<size_t>(index)];
      Proxy& other = proxies_[static_cast<size_t>(q)];
      if (!(p.trigger || other.trigger) || p.owner == other.owner) return true;
      // Leaves are fattened, so the query also finds near misses: a box ending at 1 may have a
      // leaf ending at 1.1 and be found from 1.05. The real bounds drop it before the exact test.
      if (!box.Overlaps(other.collider->bounds())) return true;
      // Skips contacts that still hold, and pairs already added from the other side when both
      // colliders moved.
      if (contactKeys_.count(PairKey(p.serial, other.serial))) return true;
      ++stats_.shapeTests;
      if (ShapesOverlap(p.collider->worldShape(), other.collider->worldShape())) {
        AddContact(index, q);
        PushEvent(true, p, true, other, true);
      }
      return true;
    });
  }
  stepping_ = false;

  // Handlers run after the step, so they may disable, move or destroy anything; the next step sees it.
  std::vector<Event> events;
  // The events move to a local list, so a handler that calls Reset does not clear the list being
  // delivered.
  events.swap(events_);
  Deliver(events);
}

void Physics2D::PushEvent(bool enter, Proxy& p, bool pLive, Proxy& q, bool qLive) {
  // The older collider's object hears first, whichever of the two moved.
  if (q.serial < p.serial)
    events_.push_back({enter, SideOf(q, qLive), SideOf(p, pLive)});
  else
    events_.push_back({enter, SideOf(p, pLive), SideOf(q, qLive)});
}

void Physics2D::Deliver(std::vector<Event>& events) {
  std::vector<Ref<Component>> targets;
  auto deliver = [&](const Side& self, const Side& other, bool enter) {
    GameObject* go = self.gameObject.Get();
    if (!go || go->IsDestroying()) return;
    TriggerContact info{other.collider, other.gameObject, other.tag, other.name, self.collider};
    // A dead ref is reset, but the copied tag and name still tell the listener what it touched.
    if (!info.collider.Alive()) info.collider.Reset();
    if (!info.self.Alive()) info.self.Reset();
    targets.clear();
    for (const auto& c : go->components())
      if (!c->IsDestroying() && dynamic_cast<TriggerListener*>(c.get())) targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets) {
      // The targets were gathered before any call, and an earlier handler may have destroyed this
      // one, so each ref is looked up again.
      Component* c = r.Get();
      if (!c || c->IsDestroying()) continue;
      auto* listener = dynamic_cast<TriggerListener*>(c);
      if (enter)
        listener->OnTriggerEnter2D(info);
      else
        listener->OnTriggerExit2D(info);
    }
  };
  for (const Event& e : events) {
    deliver(e.a, e.b, e.enter);
    deliver(e.b, e.a, e.enter);
  }
}

// Colliders keep their old slot numbers, but the range and serial checks in Step turn them down,
// so each gets a new proxy.
void Physics2D::Reset() {
  LK_ASSERT(!stepping_);
  tree_ = AabbTree{};
  proxies_.clear();
  freeProxies_.clear();
  moved_.clear();
  contactKeys_.clear();
  events_.clear();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, const Scene* scene) {
  if (!scene) scene = Scene::Current();
  std::vector<Collider2D*> out;
  for (Collider2D* c : Collider2D::Enabled())
    if (c->UsableIn(scene) && c->ShapeContains(point)) out.push_back(c);
  // The registry's order changes as colliders are disabled, so sorting by serial gives a stable
  // result and makes OverlapPoint return the oldest hit.
  std::sort(out.begin(), out.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, const Scene* scene) {
  auto all = OverlapPointAll(point, scene);
  return all.empty() ? nullptr : all.front();
}

bool Physics2D::Overlaps(const Collider2D& a, const Collider2D& b) {
  return ShapesOverlap(a.worldShape(), b.worldShape());
}

// Steps 3 and 4 of Step apply this same rule to proxies, so a change here must be made there too.
bool Physics2D::CanTouch(const Collider2D& a, const Collider2D& b) {
  return (a.isTrigger() || b.isTrigger()) && a.gameObject() != b.gameObject();
}

// PairKey puts the smaller serial in the high half, so argument order does not matter: 3 and 7
// give (3 << 32) | 7 either way.
bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
  return contactKeys_.count(PairKey(a.serial(), b.serial())) != 0;
}

}  // namespace lk
