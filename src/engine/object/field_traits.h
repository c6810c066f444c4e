#pragma once
// How each field type reads from JSON, copies during instantiation and writes back.
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/object/asset.h"
#include "engine/object/math.h"
#include "engine/object/object.h"

namespace lk {

class Component;
class GameObject;
class Transform;
using Json = nlohmann::json;

/// State of one file load: where we are (for error messages) and how to resolve references.
struct LoadContext {
  std::string file;
  std::string objectPath;
  std::string field;
  std::string error;
  GameObject* root = nullptr;     // references are paths from this object
  GameObject* current = nullptr;  // the object whose components are loading

  /// Records the first error with file, object path and field; always returns false.
  bool Fail(const std::string& what);
  /// Fails with `unknown key "k"` (after "where: " when given) for a key of obj outside known and notes.
  bool OnlyKeys(const Json& obj, std::initializer_list<std::string_view> known,
                const std::string& where = "");
};

/// The key under which authors leave notes in data files; every loader skips it.
inline constexpr std::string_view kCommentKey = "comment";
/// The first key of obj that is not a note and that isKnown refuses; empty when every key is known.
std::string FirstUnknownKey(const Json& obj, const std::function<bool(const std::string&)>& isKnown);
/// The first key of obj that is neither a note nor one of known; empty when every key is known.
std::string FirstUnknownKey(const Json& obj, std::initializer_list<std::string_view> known);
/// The message for a key a loader does not read: unknown key "k".
std::string UnknownKeyMessage(const std::string& key);

/// Old-to-new object map of one instantiation; references into the copied tree are redirected.
struct CloneContext {
  std::unordered_map<Object*, Object*> map;
  /// The copy of source when it was part of the copied tree, otherwise source itself.
  Object* Remap(Object* source) const {
    auto it = map.find(source);
    return it == map.end() ? source : it->second;
  }
};

/// Resolves {"ref": "A/B", "component": "Type"} or "A/B" to an object of the file; nullptr on failure.
GameObject* ResolveRefObject(const Json& j, LoadContext& ctx, std::string* componentName);
/// Components of an object in order (so headers need not see GameObject).
const std::vector<std::unique_ptr<Component>>& ComponentsOfObject(GameObject* go);
Transform* TransformOfObject(GameObject* go);
/// True when the component's registered type is or derives from the type named typeName.
bool ComponentIsNamedType(const Component* c, const std::string& typeName);
/// The path of an object from its root, for saving references.
std::string PathOfObject(const Object* o);

template <class T, class = void>
struct FieldTraits;

/// The message for a number that does not fit the field, naming the range it must lie in.
std::string OutOfRangeMessage(double lo, double hi, bool whole);

/// Reads a JSON number into an arithmetic value: false (reported) when it is not a number, not whole for a
/// whole-number type, or outside the type's range (never a silent wrap or an undefined conversion).
template <class T>
bool LoadNumber(T& v, const Json& j, LoadContext& ctx) {
  using Limits = std::numeric_limits<T>;
  if (!j.is_number()) return ctx.Fail("expected a number");
  if constexpr (std::is_integral_v<T>) {
    const auto outOfRange = [&ctx] {
      return ctx.Fail(
          OutOfRangeMessage(static_cast<double>(Limits::min()), static_cast<double>(Limits::max()), true));
    };
    if (j.is_number_unsigned()) {
      const auto u = j.get<uint64_t>();
      if (!std::in_range<T>(u)) return outOfRange();
      v = static_cast<T>(u);
      return true;
    }
    if (j.is_number_integer()) {
      const auto i = j.get<int64_t>();
      if (!std::in_range<T>(i)) return outOfRange();
      v = static_cast<T>(i);
      return true;
    }
    const double d = j.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) return ctx.Fail("expected a whole number");
    // max + 1 is a power of two, exact as a double, so the bound is exact for every width.
    if (d < static_cast<double>(Limits::min()) || d >= static_cast<double>(Limits::max()) + 1.0)
      return outOfRange();
    v = static_cast<T>(d);
    return true;
  } else {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(Limits::max()))
      return ctx.Fail(
          OutOfRangeMessage(-static_cast<double>(Limits::max()), static_cast<double>(Limits::max()), false));
    v = static_cast<T>(d);
    return true;
  }
}

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Load(T& v, const Json& j, LoadContext& ctx) { return LoadNumber(v, j, ctx); }
  static void Copy(const T& s, T& d, CloneContext&) { d = s; }
  static Json Save(const T& v) { return v; }
};

template <>
struct FieldTraits<bool> {
  static bool Load(bool& v, const Json& j, LoadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false");
    v = j.get<bool>();
    return true;
  }
  static void Copy(const bool& s, bool& d, CloneContext&) { d = s; }
  static Json Save(const bool& v) { return v; }
};

template <>
struct FieldTraits<std::string> {
  static bool Load(std::string& v, const Json& j, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string");
    v = j.get<std::string>();
    return true;
  }
  static void Copy(const std::string& s, std::string& d, CloneContext&) { d = s; }
  static Json Save(const std::string& v) { return v; }
};

bool LoadFloats(float* out, int minCount, int maxCount, const Json& j, LoadContext& ctx);

template <>
struct FieldTraits<Vec2> {
  static bool Load(Vec2& v, const Json& j, LoadContext& ctx) { return LoadFloats(&v.x, 2, 2, j, ctx); }
  static void Copy(const Vec2& s, Vec2& d, CloneContext&) { d = s; }
  static Json Save(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vec3> {
  static bool Load(Vec3& v, const Json& j, LoadContext& ctx) {
    v.z = 0;
    return LoadFloats(&v.x, 2, 3, j, ctx);
  }
  static void Copy(const Vec3& s, Vec3& d, CloneContext&) { d = s; }
  static Json Save(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

/// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
bool LoadColor(Color& c, const Json& j, LoadContext& ctx);

template <>
struct FieldTraits<Color> {
  static bool Load(Color& v, const Json& j, LoadContext& ctx) { return LoadColor(v, j, ctx); }
  static void Copy(const Color& s, Color& d, CloneContext&) { d = s; }
  static Json Save(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

/// Enums read as their number, or as a name when EnumNames<E> is specialised with a names() list.
template <class E>
struct EnumNames {
  static constexpr bool kHasNames = false;
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Load(E& v, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
      // A number past the names is left to the field's users, who report it with their own context.
      int n = 0;
      if (!LoadNumber(n, j, ctx)) return false;
      v = static_cast<E>(n);
      return true;
    }
    if constexpr (EnumNames<E>::kHasNames) {
      if (j.is_string()) {
        const auto names = EnumNames<E>::Names();
        for (size_t i = 0; i < names.size(); ++i)
          if (names[i] == j.get<std::string>()) {
            v = static_cast<E>(i);
            return true;
          }
        return ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
      }
    }
    return ctx.Fail("expected an enumeration value");
  }
  static void Copy(const E& s, E& d, CloneContext&) { d = s; }
  static Json Save(const E& v) { return static_cast<int>(v); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static bool Load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list");
    std::vector<T> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!FieldTraits<T>::Load(out[i], j[i], ctx)) {
        ctx.error += " (item " + std::to_string(i) + ")";
        return false;
      }
    }
    v = std::move(out);
    return true;
  }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, CloneContext& ctx) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(s[i], d[i], ctx);
  }
  static Json Save(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldTraits<T>::Save(e));
    return a;
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static bool Load(Ref<T>& v, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return true;
    }
    std::string componentName;
    GameObject* go = ResolveRefObject(j, ctx, &componentName);
    if (!go) return false;
    if constexpr (std::is_same_v<T, GameObject>) {
      v = go;
      return true;
    } else if constexpr (std::is_same_v<T, Transform>) {
      v = TransformOfObject(go);
      return true;
    } else {
      for (const auto& c : ComponentsOfObject(go)) {
        if (!componentName.empty() && !ComponentIsNamedType(c.get(), componentName)) continue;
        if (T* t = dynamic_cast<T*>(c.get())) {
          v = t;
          return true;
        }
      }
      return ctx.Fail("dangling reference: no matching component on \"" + j.dump() + "\"");
    }
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, CloneContext& ctx) {
    T* t = s.Get();
    d = t ? static_cast<T*>(ctx.Remap(t)) : nullptr;
  }
  static Json Save(const Ref<T>& v) {
    if (!v) return nullptr;
    return Json{{"ref", PathOfObject(v.Get())}};
  }
};

/// Asset fields name a resource path; a missing asset is logged and reads none (the game carries on).
std::shared_ptr<Asset> LoadAssetField(const Json& j, AssetKind kind, LoadContext& ctx, bool& ok);

template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static bool Load(std::shared_ptr<T>& v, const Json& j, LoadContext& ctx) {
    bool ok = true;
    v = std::dynamic_pointer_cast<T>(LoadAssetField(j, T::kKind, ctx, ok));
    return ok;
  }
  static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, CloneContext&) { d = s; }
  static Json Save(const std::shared_ptr<T>& v) { return v ? Json(v->Path()) : Json(); }
};

/// Plain record types (a struct with `static void Reflect(StructBuilder<S>&)`) read as JSON objects.
template <class S>
class StructBuilder {
 public:
  struct Entry {
    std::string name;
    std::function<bool(S&, const Json&, LoadContext&)> load;
    std::function<void(const S&, S&, CloneContext&)> copy;
    std::function<Json(const S&)> save;
  };
  /// Adds a member of the record.
  template <class M>
  StructBuilder& Field(const std::string& name, M S::*member) {
    entries.push_back(
        {name,
         [member](S& s, const Json& j, LoadContext& c) { return FieldTraits<M>::Load(s.*member, j, c); },
         [member](const S& a, S& b, CloneContext& c) { FieldTraits<M>::Copy(a.*member, b.*member, c); },
         [member](const S& s) { return FieldTraits<M>::Save(s.*member); }});
    return *this;
  }
  std::vector<Entry> entries;
};

namespace detail {
template <class S, class = void>
struct IsRecord : std::false_type {};
template <class S>
struct IsRecord<S, std::void_t<decltype(S::Reflect(std::declval<StructBuilder<S>&>()))>> : std::true_type {};
template <class S>
const StructBuilder<S>& RecordInfo() {
  static const StructBuilder<S> info = [] {
    StructBuilder<S> b;
    S::Reflect(b);
    return b;
  }();
  return info;
}
}  // namespace detail

template <class S>
struct FieldTraits<S, std::enable_if_t<detail::IsRecord<S>::value>> {
  static bool Load(S& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected an object");
    const auto& info = detail::RecordInfo<S>();
    const std::string unknown = FirstUnknownKey(j, [&](const std::string& key) {
      for (const auto& e : info.entries)
        if (e.name == key) return true;
      return false;
    });
    if (!unknown.empty()) return ctx.Fail("unknown field \"" + unknown + "\"");
    for (auto it = j.begin(); it != j.end(); ++it)
      for (const auto& e : info.entries)
        if (e.name == it.key() && !e.load(v, it.value(), ctx)) {
          ctx.error += " (in \"" + it.key() + "\")";
          return false;
        }
    return true;
  }
  static void Copy(const S& s, S& d, CloneContext& ctx) {
    for (const auto& e : detail::RecordInfo<S>().entries) e.copy(s, d, ctx);
  }
  static Json Save(const S& v) {
    Json o = Json::object();
    for (const auto& e : detail::RecordInfo<S>().entries) o[e.name] = e.save(v);
    return o;
  }
};

}  // namespace lk
