#pragma once
// A list of points registered under a name, so data can send objects along it by that name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/math.h"

namespace lk {

class NamedPath : public Component {
 public:
  /// Name the path is found by (case-insensitive).
  std::string pathName;
  /// World positions of the points, used when usesChildren is off.
  std::vector<Vec3> points;
  /// When set, the points are the world positions of this object's children, in sibling order.
  bool usesChildren = false;

  /// Registers the path under its name while enabled.
  void OnEnable() override;
  /// Withdraws the path from the registry.
  void OnDisable() override;

  /// The path's points in world space, first to last (last to first when reversed).
  std::vector<Vec3> WorldPoints(bool reversed = false) const;

  /// Declares the data fields.
  static void Reflect(TypeBuilder<NamedPath>& t);

 private:
  std::string registeredAs_;
};

/// The enabled path registered under name (case-insensitive), or nullptr when none is.
NamedPath* FindNamedPath(std::string_view name);

}  // namespace lk
