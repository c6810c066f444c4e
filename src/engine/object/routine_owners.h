#pragma once
// Components as the owners of routines and delayed calls: their keys, and the scheduler's questions about
// them answered.
#include <string>

#include "engine/time/routine.h"

namespace lk {

class Component;

/// The routine owner key of a component (its object id; 0 for none).
RoutineOwnerKey RoutineOwnerOf(const Component* component);

/// Answers the scheduler for components: a component may run while it is live, not being destroyed and on
/// an active object.
class ComponentRoutineOwners final : public RoutineOwners {
 public:
  /// True while the component behind the key is live, not being destroyed and active in the hierarchy.
  bool MayRun(RoutineOwnerKey owner) const override;
  /// Calls the component's registered method by name (a warning when it has none).
  void CallMethod(RoutineOwnerKey owner, const std::string& method) override;
};

}  // namespace lk
