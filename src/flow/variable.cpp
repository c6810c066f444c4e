/*
 * Gives flowchart values their type names, text form, JSON reading and writing, copying,
 * conversion and comparison. VariableType, kTypeNames and the alternatives of VariableValue share
 * one order, and TypeOf casts the variant's index straight to the enum, so the three must change
 * together. LoadLooseValue picks a type from the shape of the JSON and passes the work to
 * LoadValue. CompareValues tries plain numbers first, then uses ConvertValue to bring the right
 * side to the left side's type.
 */
#include "flow/variable.h"

#include <cmath>
#include <cstdio>

#include "engine/object/game_object.h"

namespace lk {
namespace {

// ParseVariableType matches against these same strings, so renaming one also changes which type
// names are accepted when parsing.
constexpr const char* kTypeNames[kVariableTypeCount] = {"boolean",   "integer", "float",    "string",
                                                        "vector2",   "vector3", "color",    "object",
                                                        "transform", "sprite",  "animator", "clip"};

std::string FormatFloat(float f) {
  char buf[32];
  // %g keeps six significant digits and drops trailing zeros: 1.50 prints as 1.5 and 1234567 as
  // 1.23457e+06. The longest such text fits well within 32 characters.
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  return buf;
}

// Appending piece by piece (rather than a chain of +) also keeps GCC 12's -O3 -Wrestrict false alarm away.
std::string Tuple(const char* open, std::initializer_list<float> parts) {
  // The opening text carries any prefix along with the bracket, so "RGBA(" with 1, 0.5, 0 and 1
  // gives "RGBA(1, 0.5, 0, 1)".
  std::string s = open;
  bool first = true;
  for (float f : parts) {
    if (!first) s += ", ";
    s += FormatFloat(f);
    first = false;
  }
  s += ')';
  return s;
}

template <class T>
std::string NameOfRef(const Ref<T>& r) {
  // The empty case must come first, as both branches below dereference. A component has no name
  // used here; it goes by that of its game object.
  if (!r) return "none";
  if constexpr (std::is_same_v<T, GameObject>)
    return r->name();
  else
    return r->gameObject()->name();
}

// Numbers compare as doubles so an integer variable can be tested against 1.5.
bool AsNumber(const VariableValue& v, double* out) {
  // get_if matches the exact alternative, so a boolean does not count as a number, and comparing
  // true with 1 ends in an error rather than a match.
  if (auto* i = std::get_if<int>(&v)) {
    *out = *i;
    return true;
  }
  if (auto* f = std::get_if<float>(&v)) {
    *out = *f;
    return true;
  }
  return false;
}

// Needs only == and < from T, which lets doubles and strings share it. Strings order by character
// code, so "Zoo" comes before "apple".
template <class T>
bool Ordered(const T& a, CompareOperator op, const T& b) {
  switch (op) {
    case CompareOperator::Equals:
      return a == b;
    case CompareOperator::NotEquals:
      return !(a == b);
    case CompareOperator::Less:
      return a < b;
    case CompareOperator::Greater:
      return b < a;
    case CompareOperator::LessOrEquals:
      return !(b < a);
    case CompareOperator::GreaterOrEquals:
      return !(a < b);
  }
  return false;
}

}  // namespace

const char* VariableTypeName(VariableType type) {
  int i = static_cast<int>(type);
  // The range test keeps a value cast from a bad number, such as 12, from reading past the table.
  return i >= 0 && i < kVariableTypeCount ? kTypeNames[i] : "unknown";
}

std::string TypeNameWithArticle(VariableType type) {
  // Lists by hand the types whose names begin with a vowel; a new type with such a name must be
  // added here.
  const bool vowel =
      type == VariableType::Integer || type == VariableType::Object || type == VariableType::Animator;
  return std::string(vowel ? "an " : "a ") + VariableTypeName(type);
}

bool ParseVariableType(std::string_view name, VariableType* out) {
  // The alias is replaced before the search, so both spellings give the same type. On an unknown
  // name *out is left as it was.
  if (name == "colour") name = "color";
  for (int i = 0; i < kVariableTypeCount; ++i)
    if (name == kTypeNames[i]) {
      *out = static_cast<VariableType>(i);
      return true;
    }
  return false;
}

// Each return must have the exact C++ type of its alternative, 0.0f rather than 0 for a float. A
// Variable starts from this value, and a wrong alternative would disagree with its declared type.
VariableValue DefaultValue(VariableType type) {
  switch (type) {
    case VariableType::Boolean:
      return false;
    case VariableType::Integer:
      return 0;
    case VariableType::Float:
      return 0.0f;
    case VariableType::String:
      return std::string();
    case VariableType::Vector2:
      return Vec2{};
    case VariableType::Vector3:
      return Vec3{};
    case VariableType::Color:
      return Color::White();
    case VariableType::Object:
      return Ref<GameObject>();
    case VariableType::Transform:
      return Ref<Transform>();
    case VariableType::Sprite:
      return std::shared_ptr<Sprite>();
    case VariableType::Animator:
      return AnimatorRef();
    case VariableType::AudioClip:
      return std::shared_ptr<AudioClip>();
  }
  return false;
}

std::string ValueToString(const VariableValue& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        // The visitor is compiled for every alternative. Sprites and clips share the final branch,
        // so a new type lands there too unless it gets a branch of its own, and must then be a
        // pointer to something with a Path.
        if constexpr (std::is_same_v<T, bool>)
          return x ? "true" : "false";
        else if constexpr (std::is_same_v<T, int>)
          return std::to_string(x);
        else if constexpr (std::is_same_v<T, float>)
          return FormatFloat(x);
        else if constexpr (std::is_same_v<T, std::string>)
          return "\"" + x + "\"";
        else if constexpr (std::is_same_v<T, Vec2>)
          return Tuple("(", {x.x, x.y});
        else if constexpr (std::is_same_v<T, Vec3>)
          return Tuple("(", {x.x, x.y, x.z});
        else if constexpr (std::is_same_v<T, Color>)
          return Tuple("RGBA(", {x.r, x.g, x.b, x.a});
        else if constexpr (std::is_same_v<T, Ref<GameObject>> || std::is_same_v<T, Ref<Transform>> ||
                           std::is_same_v<T, AnimatorRef>)
          return NameOfRef(x);
        else
          return x ? x->Path() : "none";
      },
      v);
}

// Each case loads into a local of the exact type and assigns it only on success. A failed load
// therefore leaves out untouched, and a good one selects the alternative that the type names.
bool LoadValue(VariableType type, const Json& j, VariableValue& out, LoadContext& ctx) {
  switch (type) {
    case VariableType::Boolean: {
      bool b = false;
      if (!FieldTraits<bool>::Load(b, j, ctx)) return false;
      out = b;
      return true;
    }
    case VariableType::Integer: {
      int i = 0;
      if (!FieldTraits<int>::Load(i, j, ctx)) return false;
      out = i;
      return true;
    }
    case VariableType::Float: {
      float f = 0;
      if (!FieldTraits<float>::Load(f, j, ctx)) return false;
      out = f;
      return true;
    }
    case VariableType::String: {
      std::string s;
      if (!FieldTraits<std::string>::Load(s, j, ctx)) return false;
      out = std::move(s);
      return true;
    }
    case VariableType::Vector2: {
      Vec2 v;
      if (!FieldTraits<Vec2>::Load(v, j, ctx)) return false;
      out = v;
      return true;
    }
    case VariableType::Vector3: {
      Vec3 v;
      if (!FieldTraits<Vec3>::Load(v, j, ctx)) return false;
      out = v;
      return true;
    }
    case VariableType::Color: {
      Color c;
      if (!FieldTraits<Color>::Load(c, j, ctx)) return false;
      out = c;
      return true;
    }
    case VariableType::Object: {
      Ref<GameObject> r;
      if (!FieldTraits<Ref<GameObject>>::Load(r, j, ctx)) return false;
      out = r;
      return true;
    }
    case VariableType::Transform: {
      Ref<Transform> r;
      if (!FieldTraits<Ref<Transform>>::Load(r, j, ctx)) return false;
      out = r;
      return true;
    }
    case VariableType::Animator: {
      AnimatorRef r;
      if (!FieldTraits<AnimatorRef>::Load(r, j, ctx)) return false;
      out = r;
      return true;
    }
    case VariableType::Sprite: {
      std::shared_ptr<Sprite> s;
      if (!FieldTraits<std::shared_ptr<Sprite>>::Load(s, j, ctx)) return false;
      out = s;
      return true;
    }
    case VariableType::AudioClip: {
      std::shared_ptr<AudioClip> c;
      if (!FieldTraits<std::shared_ptr<AudioClip>>::Load(c, j, ctx)) return false;
      out = c;
      return true;
    }
  }
  return ctx.Fail("unknown variable type");
}

bool LoadLooseValue(const Json& j, VariableValue& out, LoadContext& ctx) {
  if (j.is_boolean()) return LoadValue(VariableType::Boolean, j, out, ctx);
  // Must stand before the general number test, which accepts whole numbers too: 3 becomes an
  // integer, while 3.0 becomes a float.
  if (j.is_number_integer()) return LoadValue(VariableType::Integer, j, out, ctx);
  if (j.is_number()) return LoadValue(VariableType::Float, j, out, ctx);
  if (j.is_string()) return LoadValue(VariableType::String, j, out, ctx);
  if (j.is_array()) {
    if (j.size() == 2) return LoadValue(VariableType::Vector2, j, out, ctx);
    if (j.size() == 3) return LoadValue(VariableType::Vector3, j, out, ctx);
    if (j.size() == 4) return LoadValue(VariableType::Color, j, out, ctx);
    return ctx.Fail("expected a list of 2, 3 or 4 numbers");
  }
  // Only the presence of "ref" is checked here; what it contains is left to the object loader.
  if (j.is_object() && j.contains("ref")) return LoadValue(VariableType::Object, j, out, ctx);
  if (j.is_null()) {
    // A null has no type of its own, so it becomes an empty object reference. It can then be
    // compared with an object variable, but converts to no other type.
    out = Ref<GameObject>();
    return true;
  }
  return ctx.Fail("expected a value or {\"var\": \"Key\"}");
}

VariableValue CopyValue(const VariableValue& v, CloneContext& ctx) {
  return std::visit(
      [&](const auto& x) -> VariableValue {
        using T = std::decay_t<decltype(x)>;
        // Starts from a value-initialized T and lets its field traits fill it, which is where ctx
        // can redirect references to the cloned objects.
        T copy{};
        FieldTraits<T>::Copy(x, copy, ctx);
        return copy;
      },
      v);
}

Json SaveValue(const VariableValue& v) {
  return std::visit([](const auto& x) -> Json { return FieldTraits<std::decay_t<decltype(x)>>::Save(x); }, v);
}

bool ConvertValue(const VariableValue& from, VariableType to, VariableValue* out) {
  // Equal types are settled here, so a string or sprite converts to itself although the switch has
  // no case for it. When the result is false, *out has not been written.
  if (TypeOf(from) == to) {
    *out = from;
    return true;
  }
  double number = 0;
  switch (to) {
    case VariableType::Integer:
      // Only a float gets this far as a number, and the cast cuts toward zero: 2.9 becomes 2 and
      // -2.9 becomes -2.
      if (!AsNumber(from, &number)) return false;
      *out = static_cast<int>(number);
      return true;
    case VariableType::Float:
      if (!AsNumber(from, &number)) return false;
      *out = static_cast<float>(number);
      return true;
    case VariableType::Vector2:
      if (auto* v3 = std::get_if<Vec3>(&from)) {
        *out = v3->XY();
        return true;
      }
      return false;
    case VariableType::Vector3:
      if (auto* v2 = std::get_if<Vec2>(&from)) {
        *out = Vec3(*v2);
        return true;
      }
      return false;
    case VariableType::Color:
      // The three parts become red, green and blue with full opacity: (0.5, 0, 1) gives RGBA(0.5,
      // 0, 1, 1).
      if (auto* v3 = std::get_if<Vec3>(&from)) {
        *out = Color{v3->x, v3->y, v3->z, 1};
        return true;
      }
      return false;
    default:
      return false;
  }
}

const char* CompareOperatorText(CompareOperator op) {
  switch (op) {
    case CompareOperator::Equals:
      return "==";
    case CompareOperator::NotEquals:
      return "!=";
    case CompareOperator::Less:
      return "<";
    case CompareOperator::Greater:
      return ">";
    case CompareOperator::LessOrEquals:
      return "<=";
    case CompareOperator::GreaterOrEquals:
      return ">=";
  }
  return "?";
}

bool CompareValues(const VariableValue& a, CompareOperator op, const VariableValue& b, std::string* error) {
  double x = 0, y = 0;
  // Numbers are compared before any conversion. Bringing 1.5 to the type of an integer 1 would cut
  // it to 1 and call the two equal; as doubles they differ.
  if (AsNumber(a, &x) && AsNumber(b, &y)) return Ordered(x, op, y);
  VariableValue other;
  // Conversion goes one way, so the order of operands matters: a color on the left accepts a
  // vector3 on the right, but a vector3 on the left rejects a color.
  if (!ConvertValue(b, TypeOf(a), &other)) {
    *error = "cannot compare " + TypeNameWithArticle(TypeOf(a)) + " with " + TypeNameWithArticle(TypeOf(b));
    // False is also the answer of a valid comparison that does not hold, so a caller tells the two
    // apart by *error. It is written only on failure and must be empty beforehand, and the pointer
    // must not be null.
    return false;
  }
  // After the conversion, other holds the same alternative as a, so std::get cannot throw here or
  // in the visitor below.
  if (auto* s = std::get_if<std::string>(&a)) return Ordered(*s, op, std::get<std::string>(other));
  if (op != CompareOperator::Equals && op != CompareOperator::NotEquals) {
    *error = TypeNameWithArticle(TypeOf(a)) + " can only be compared with == or !=";
    return false;
  }
  bool equal = std::visit(
      [&](const auto& lhs) {
        using T = std::decay_t<decltype(lhs)>;
        const T& rhs = std::get<T>(other);
        // Two separately loaded assets with the same path count as equal. Comparing the pointers
        // first covers the same asset and two empty ones, and the null tests guard the calls to
        // Path.
        if constexpr (std::is_same_v<T, std::shared_ptr<Sprite>> ||
                      std::is_same_v<T, std::shared_ptr<AudioClip>>)
          return lhs == rhs || (lhs && rhs && lhs->Path() == rhs->Path());
        else
          return lhs == rhs;
      },
      a);
  // The test above has let only == and != through, so anything that is not Equals is NotEquals.
  return op == CompareOperator::Equals ? equal : !equal;
}

}  // namespace lk
