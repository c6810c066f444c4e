#pragma once
// Components that want trigger contacts implement this interface next to Component.
#include <string>

#include "engine/object/game_object.h"

namespace lk {

class Collider2D;

/// One side's view of a trigger contact: the other collider and what it was when the contact was seen.
struct TriggerContact {
  Ref<Collider2D> collider;    // the other collider; reads none once it is destroyed or being destroyed
  Ref<GameObject> gameObject;  // the other collider's object
  std::string tag;             // that object's tag when the contact was detected
  std::string name;            // that object's name when the contact was detected
  Ref<Collider2D> self;        // this object's collider of the pair (an object may carry several)

  /// True when the other object carried the tag.
  bool CompareTag(const std::string& t) const { return tag == t; }
};

/// Trigger callbacks; the physics step finds every component of both objects that implements this.
/// They are delivered after the fixed step that saw the change, also to disabled components.
class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  /// The object's collider started overlapping another, at least one of the two being a trigger.
  virtual void OnTriggerEnter2D(const TriggerContact& other) { (void)other; }
  /// That overlap ended (moved apart, a side disabled, deactivated or destroyed).
  virtual void OnTriggerExit2D(const TriggerContact& other) { (void)other; }
};

}  // namespace lk
