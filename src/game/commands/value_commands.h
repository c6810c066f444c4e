#pragma once
// Commands that read values into flowchart variables: a position or scale (GetPosValue) and the screen
// size (ScreenProperty).
#include <string>
#include <vector>

#include "flow/bindable.h"
#include "flow/command.h"

namespace lk::game {

/// Writes a transform's world x or y, or its local scale x, y or z, into a float variable. Pos is one of
/// "x", "y", "scale_x", "scale_y", "scale_z" exactly; anything else writes nothing and continues.
class GetPosValue : public Command {
 public:
  Ref<Transform> TargetObject;
  std::string TargetObjectName;  // when set, the active object of that name becomes TargetObject
  std::string Pos;
  FloatData TargetVariable;  // must be bound to a float variable

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<GetPosValue>& t);
};

/// Reads the screen's width or height in pixels into an integer variable, or height / width into a float
/// variable. The screen is read only: Set only warns.
class ScreenProperty : public Command {
 public:
  enum class GetSet { Get = 0, Set = 1 };
  enum class Property { Width = 0, Hight = 1, WidthHightRatio = 2 };

  GetSet getOrSet = GetSet::Get;
  Property property = Property::Width;
  std::string inOutVar;  // key of an integer or float variable of this flowchart

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<ScreenProperty>& t);
};

}  // namespace lk::game

namespace lk {
template <>
struct EnumNames<game::ScreenProperty::GetSet> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order.
  static std::vector<std::string> Names() { return {"Get", "Set"}; }
};
template <>
struct EnumNames<game::ScreenProperty::Property> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order ("Hight" as the data spells it).
  static std::vector<std::string> Names() { return {"Width", "Hight", "WidthHightRatio"}; }
};
}  // namespace lk
