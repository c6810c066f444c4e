#pragma once
// Typed flowchart variables: a key, a type and a value, plus the loose values commands compare and assign.
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/object/field_traits.h"
#include "engine/object/math.h"
#include "engine/object/object.h"
#include "engine/render/sprite.h"

namespace lk {

class Component;
class GameObject;
class Transform;

/// The types a flowchart variable can hold; the order matches the alternatives of VariableValue.
enum class VariableType {
  Boolean,
  Integer,
  Float,
  String,
  Vector2,
  Vector3,
  Color,
  Object,
  Transform,
  Sprite,
  Animator,
  AudioClip,
};
inline constexpr int kVariableTypeCount = 12;

using AnimatorRef = Ref<Animator>;

using VariableValue =
    std::variant<bool, int, float, std::string, Vec2, Vec3, Color, Ref<GameObject>, Ref<Transform>,
                 std::shared_ptr<Sprite>, AnimatorRef, std::shared_ptr<AudioClip>>;

/// The JSON name of a type ("boolean", "vector3", "clip"...).
const char* VariableTypeName(VariableType type);
/// The type's name with its article, for messages ("an integer", "a float").
std::string TypeNameWithArticle(VariableType type);
/// The type named in JSON ("colour" is accepted for "color"); false when the name is unknown.
bool ParseVariableType(std::string_view name, VariableType* out);
/// The type a value holds.
inline VariableType TypeOf(const VariableValue& v) {
  return static_cast<VariableType>(v.index());
}
/// The default value of a type (false, 0, "", zero vectors, white, none).
VariableValue DefaultValue(VariableType type);
/// Short text form of a value for summaries and logs ("true", "1.5", "(1, 2, 0)", object names).
std::string ValueToString(const VariableValue& v);

/// Reads a value of a known type from JSON (references through ctx, assets by resource path).
bool LoadValue(VariableType type, const Json& j, VariableValue& out, LoadContext& ctx);
/// Reads a value whose type follows from the JSON itself (literals in If and Set Variable):
/// booleans, whole numbers as integers, other numbers as floats, strings, lists of 2 or 3 numbers as
/// vectors and of 4 as colours, "#rrggbb" stays a string, {"ref": ...} is an object.
bool LoadLooseValue(const Json& j, VariableValue& out, LoadContext& ctx);
/// Copies a value for instantiation, remapping object references into the copy.
VariableValue CopyValue(const VariableValue& v, CloneContext& ctx);
/// Writes a value as JSON in the form LoadValue reads.
Json SaveValue(const VariableValue& v);

/// Converts a value to another type where that is lossless enough to be meant: integer and float both
/// ways, a vector3 to a vector2 and back, a vector3 or a 3-component colour to a colour. False otherwise.
bool ConvertValue(const VariableValue& from, VariableType to, VariableValue* out);

/// How a condition compares two values.
enum class CompareOperator { Equals, NotEquals, Less, Greater, LessOrEquals, GreaterOrEquals };
template <>
struct EnumNames<CompareOperator> {
  static constexpr bool kHasNames = true;
  /// Data names in enumeration order.
  static std::vector<std::string> Names() { return {"==", "!=", "<", ">", "<=", ">="}; }
};
/// "==", "!=", ...
const char* CompareOperatorText(CompareOperator op);
/// Compares a with b (b is converted to a's type first). Numbers and strings support every operator,
/// other types only == and !=. False with *error set when the values cannot be compared.
bool CompareValues(const VariableValue& a, CompareOperator op, const VariableValue& b, std::string* error);

/// One named, typed variable of a flowchart. The flowchart owns it; the address stays valid for the
/// flowchart's lifetime.
class Variable {
 public:
  Variable(std::string key, VariableType type)
      : key_(std::move(key)), type_(type), value_(DefaultValue(type)) {}

  /// The name the variable is found by.
  const std::string& key() const { return key_; }
  /// The type it holds, fixed at creation.
  VariableType type() const { return type_; }
  /// The current value.
  const VariableValue& value() const { return value_; }
  /// Sets the value; false (nothing changed) when the value is of another type.
  bool SetValue(const VariableValue& v) {
    if (TypeOf(v) != type_) return false;
    value_ = v;
    return true;
  }
  /// The value as T, or nullptr when the variable holds another type.
  template <class T>
  const T* As() const {
    return std::get_if<T>(&value_);
  }
  template <class T>
  T* As() {
    return std::get_if<T>(&value_);
  }

 private:
  std::string key_;
  VariableType type_;
  VariableValue value_;
};

}  // namespace lk
