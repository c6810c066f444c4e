#pragma once
// The 2D trigger world: point queries over enabled colliders, and trigger contacts found every fixed
// step and delivered after it.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/loop/frame_loop.h"
#include "engine/physics/aabb_tree.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/trigger_listener.h"

namespace lk {

class Physics2D : public FrameSystem {
 public:
  Physics2D();
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  /// Runs a trigger step after each fixed update of the components.
  void FixedStep(Scene& scene) override { Step(scene); }
  /// One trigger step over the scene's enabled colliders: finds the contacts that began and ended since the
  /// last step, then calls OnTriggerExit2D and OnTriggerEnter2D on both objects, exits first.
  /// A collider disabled, deactivated or destroyed since the last step ends its contacts here.
  void Step(Scene& scene);
  /// Forgets every contact without calling anyone (a scene being replaced); pairs still overlapping
  /// enter again at the next step.
  void Reset();

  /// Enabled colliders on active objects of the scene (current scene by default) that cover the point,
  /// in creation order.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, const Scene* scene = nullptr);
  /// The first collider OverlapPointAll would give, or nullptr.
  static Collider2D* OverlapPoint(Vec2 point, const Scene* scene = nullptr);
  /// True when the two colliders' outlines overlap now (ignores enabled state and triggers).
  static bool Overlaps(const Collider2D& a, const Collider2D& b);
  /// True when the pair can have a trigger contact: one of them is a trigger and they are on different
  /// objects.
  static bool CanTouch(const Collider2D& a, const Collider2D& b);

  /// True when this world holds a contact between the two (as of its last step).
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;
  /// Number of contacts as of the last step.
  size_t ContactCount() const { return contactKeys_.size(); }

  /// Work done by the last step, for benchmarks and tests of the broad phase.
  struct Stats {
    int colliders = 0;   // enabled colliders seen
    int moved = 0;       // those whose outline, trigger flag or enabled state changed
    int shapeTests = 0;  // exact overlap tests run
  };
  const Stats& LastStats() const { return stats_; }

 private:
  struct Side {
    Ref<Collider2D> collider;
    Ref<GameObject> gameObject;
    std::string tag;
    std::string name;
  };
  struct Event {
    bool enter;
    Side a, b;
  };
  struct Proxy {
    Collider2D* collider = nullptr;  // valid only while seen in the current step
    GameObject* owner = nullptr;
    Ref<Collider2D> ref;
    Ref<GameObject> ownerRef;
    std::string tag, name;  // as last seen, for exits after the collider is gone
    uint32_t serial = 0;    // 0: free slot
    uint32_t version = 0, revision = 0;
    bool trigger = false;
    int leaf = -1;
    uint64_t seenStep = 0;
    bool moved = false;
    std::vector<int> partners;  // proxies in contact
  };

  static uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
  }
  int Acquire(Collider2D* c);
  void Release(int index);
  void AddContact(int a, int b);
  void RemoveContact(int a, int b);
  Side SideOf(Proxy& p, bool live);
  void PushEvent(bool enter, Proxy& p, bool pLive, Proxy& q, bool qLive);
  void Deliver(std::vector<Event>& events);

  uint32_t id_;
  uint64_t step_ = 0;
  bool stepping_ = false;
  AabbTree tree_;
  std::vector<Proxy> proxies_;
  std::vector<int> freeProxies_;
  std::vector<int> live_;  // proxies in use
  std::vector<int> moved_;
  std::unordered_set<uint64_t> contactKeys_;
  std::vector<Event> events_;
  Stats stats_;
};

}  // namespace lk
