#pragma once
// Set Variable: assigns to a variable, or adds, subtracts, multiplies, divides or toggles it.
#include <string>
#include <vector>

#include "flow/bindable.h"
#include "flow/command.h"

namespace lk {

enum class SetOperator { Assign, Add, Subtract, Multiply, Divide, Toggle };
template <>
struct EnumNames<SetOperator> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order.
  static std::vector<std::string> Names() { return {"=", "+=", "-=", "*=", "/=", "toggle"}; }
};
/// "=", "+=", ... "toggle".
const char* SetOperatorText(SetOperator op);

/// Applies `variable op value` and continues. Numbers take every operator (integer division truncates;
/// dividing by zero is logged and changes nothing), strings = and += (append), vectors =, +=, -= and
/// *=, /= by a number or per component, booleans = and toggle, other types =. The value is converted to
/// the variable's type where that is meant (1 into a float, a vector3 into a vector2); anything else is
/// logged and changes nothing.
class SetVariable : public Command {
 public:
  std::string variable;
  SetOperator setOperator = SetOperator::Assign;
  AnyData value;

  void OnEnter() override;
  std::string GetSummary() const override;
  static void Reflect(TypeBuilder<SetVariable>& t);

  /// Applies the operation to the command's flowchart; false (logged) when nothing was changed.
  bool Apply() const;

 private:
  mutable flow_detail::BindingCache cache_;
};

}  // namespace lk
