/*
 * Changes one flowchart variable by an operator and a value. Apply looks the variable up, works on
 * a copy of its value, and writes the copy back only if the operation succeeded, so a failed one
 * leaves the variable as it was. Numbers go through Arithmetic and vectors through VectorOp, which
 * uses Arithmetic for the per-component case; strings and the other types are handled in Apply
 * itself. The helpers return their error as text, and Apply logs it with the command's
 * description.
 */
#include "flow/set_variable.h"

#include <type_traits>

#include "engine/platform/log.h"
#include "flow/flowchart.h"

namespace lk {
namespace {

// Multiply and divide work component by component on vectors.
template <class V>
V MulEach(V a, V b) {
  // The constexpr tests discard the branches that do not fit, so a plain number is never asked for
  // x or y. The last branch takes a type with x, y and z.
  if constexpr (std::is_arithmetic_v<V>)
    return a * b;
  else if constexpr (std::is_same_v<V, Vec2>)
    return {a.x * b.x, a.y * b.y};
  else
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// One zero component is enough to refuse the whole division: (4, 6) by (2, 0) changes neither
// component.
template <class V>
bool AnyZero(V v) {
  if constexpr (std::is_arithmetic_v<V>)
    return v == 0;
  else if constexpr (std::is_same_v<V, Vec2>)
    return v.x == 0 || v.y == 0;
  else
    return v.x == 0 || v.y == 0 || v.z == 0;
}
// Call this only after AnyZero has returned false, because integer division by zero is undefined.
// For integers 7 / 2 gives 3.
template <class V>
V DivEach(V a, V b) {
  if constexpr (std::is_arithmetic_v<V>)
    return a / b;
  else if constexpr (std::is_same_v<V, Vec2>)
    return {a.x / b.x, a.y / b.y};
  else
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

// On false, v is untouched and error is set; on true, v holds the result and error is left alone.
template <class V>
bool Arithmetic(V& v, SetOperator op, const V& x, std::string* error) {
  switch (op) {
    case SetOperator::Assign:
      v = x;
      return true;
    case SetOperator::Add:
      v = v + x;
      return true;
    case SetOperator::Subtract:
      v = v - x;
      return true;
    case SetOperator::Multiply:
      v = MulEach(v, x);
      return true;
    case SetOperator::Divide:
      if (AnyZero(x)) {
        *error = "division by zero; the variable is unchanged";
        return false;
      }
      v = DivEach(v, x);
      return true;
    case SetOperator::Toggle:
      // Apply handles Toggle before it gets here, so this case just falls to the error below.
      break;
  }
  *error = "toggle is for booleans";
  return false;
}

template <class Vec>
bool VectorOp(Vec& v, SetOperator op, const VariableValue& rhs, std::string* error) {
  // Multiply and divide also take a plain number.
  VariableValue scalar;
  // The plain number is tried first: (2, 4) *= 3 gives (6, 12). A value that does not convert to a
  // float goes on to the per-component path, where (2, 4) *= (3, 5) gives (6, 20).
  if ((op == SetOperator::Multiply || op == SetOperator::Divide) &&
      ConvertValue(rhs, VariableType::Float, &scalar)) {
    float s = std::get<float>(scalar);
    if (op == SetOperator::Divide && s == 0) {
      *error = "division by zero; the variable is unchanged";
      return false;
    }
    v = op == SetOperator::Multiply ? v * s : v / s;
    return true;
  }
  VariableValue converted;
  if (!ConvertValue(rhs, VariableTypeOf<Vec>(), &converted)) {
    *error = "cannot use " + TypeNameWithArticle(TypeOf(rhs)) + " with " +
             TypeNameWithArticle(VariableTypeOf<Vec>());
    return false;
  }
  return Arithmetic(v, op, std::get<Vec>(converted), error);
}

}  // namespace

const char* SetOperatorText(SetOperator op) {
  switch (op) {
    case SetOperator::Assign:
      return "=";
    case SetOperator::Add:
      return "+=";
    case SetOperator::Subtract:
      return "-=";
    case SetOperator::Multiply:
      return "*=";
    case SetOperator::Divide:
      return "/=";
    case SetOperator::Toggle:
      return "toggle";
  }
  // Reached only if op holds a value outside the enumeration.
  return "?";
}

bool SetVariable::Apply() const {
  Flowchart* f = GetFlowchart();
  // The lookup is given cache_, which is mutable because Apply is const.
  Variable* var = flow_detail::LookupVariable(f, variable, cache_);
  if (!var) {
    log::Error(Describe() + ": missing variable '" + variable + "'", log::Channel::Flow);
    return false;
  }
  std::string error;
  VariableValue current = var->value();
  bool ok = false;
  // Toggle is settled before the value is looked at, so it works with the value left empty.
  if (setOperator == SetOperator::Toggle) {
    if (auto* b = std::get_if<bool>(&current)) {
      *b = !*b;
      ok = true;
    } else {
      error = "toggle is for booleans";
    }
  } else if (!value.hasValue) {
    error = "no value to use";
  } else {
    VariableValue rhs;
    if (!value.Get(f, &rhs)) return false;
    VariableValue x;
    // A failed conversion is not an error yet: the vector cases pass the unconverted rhs on, since
    // VectorOp has to see a plain number as a number.
    const bool converts = ConvertValue(rhs, var->type(), &x);
    // Each std::get below relies on the stored value having the alternative that type() names; a
    // mismatch would throw.
    switch (var->type()) {
      case VariableType::Integer:
        if (converts) ok = Arithmetic(std::get<int>(current), setOperator, std::get<int>(x), &error);
        break;
      case VariableType::Float:
        if (converts) ok = Arithmetic(std::get<float>(current), setOperator, std::get<float>(x), &error);
        break;
      case VariableType::Vector2:
        ok = VectorOp(std::get<Vec2>(current), setOperator, rhs, &error);
        break;
      case VariableType::Vector3:
        ok = VectorOp(std::get<Vec3>(current), setOperator, rhs, &error);
        break;
      case VariableType::String:
        if (converts && setOperator == SetOperator::Assign) {
          current = x;
          ok = true;
        } else if (converts && setOperator == SetOperator::Add) {
          std::get<std::string>(current) += std::get<std::string>(x);
          ok = true;
        } else if (converts) {
          error = std::string("operator ") + SetOperatorText(setOperator) + " is not defined for strings";
        }
        break;
      default:
        if (converts && setOperator == SetOperator::Assign) {
          current = x;
          ok = true;
        } else if (converts) {
          error = std::string("operator ") + SetOperatorText(setOperator) + " is not defined for " +
                  TypeNameWithArticle(var->type());
        }
        break;
    }
    // The general message fills in only when no more precise one was set, as when a value does not
    // convert to an integer variable's type.
    if (!ok && error.empty())
      error = "cannot use " + TypeNameWithArticle(TypeOf(rhs)) + " with the " +
              VariableTypeName(var->type()) + " variable '" + variable + "'";
  }
  if (!ok) {
    log::Error(Describe() + ": " + error, log::Channel::Flow);
    return false;
  }
  var->SetValue(current);
  return true;
}

void SetVariable::OnEnter() {
  // The result is ignored on purpose of flow: after a logged failure the block still goes on to
  // its next command.
  Apply();
  Continue();
}

std::string SetVariable::GetSummary() const {
  if (variable.empty()) return "Error: Variable not selected";
  if (setOperator == SetOperator::Toggle) return "toggle " + variable;
  return variable + " " + SetOperatorText(setOperator) + " " + value.ToString();
}

void SetVariable::Reflect(TypeBuilder<SetVariable>& t) {
  // The data name is "operator", a C++ keyword, so the member has to be called something else.
  t.Field("variable", &SetVariable::variable)
      .Field("operator", &SetVariable::setOperator)
      .Field("value", &SetVariable::value);
}

}  // namespace lk
