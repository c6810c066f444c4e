#pragma once
// Bindable values: a literal stored with a command, or a reference to a flowchart variable read at use.
// In data a literal is written as itself and a reference as {"var": "Key"}.
#include <cstdint>
#include <string>

#include "flow/variable.h"

namespace lk {

class Flowchart;

namespace flow_detail {

template <class T, class V>
struct IndexIn;
template <class T, class... Ts>
struct IndexIn<T, std::variant<Ts...>> {
  static constexpr size_t Compute() {
    size_t i = 0, found = 0;
    ((std::is_same_v<T, Ts> ? (found = i, ++i) : ++i), ...);
    return found;
  }
  static constexpr size_t value = Compute();
};

/// Where a binding last found its variable; a stamp change on the flowchart invalidates it.
struct BindingCache {
  const Flowchart* owner = nullptr;
  uint64_t stamp = 0;
  Variable* variable = nullptr;
};

/// The variable key of the given type on flowchart, or nullptr (logged on the flow channel) when the
/// flowchart is none, or the key is missing or of another type.
Variable* BoundVariable(const Flowchart* flowchart, const std::string& key, VariableType type,
                        BindingCache& cache);

/// The variable key on flowchart of any type, or nullptr (quietly); the lookup is cached like a binding's.
Variable* LookupVariable(const Flowchart* flowchart, const std::string& key, BindingCache& cache);

/// True when the JSON is a variable reference {"var": "Key"}.
inline bool IsVarRef(const Json& j) {
  return j.is_object() && j.size() == 1 && j.contains("var");
}
/// Reads the key of {"var": "Key"}; false (ctx.error set) when it is not a non-empty string.
bool LoadVarKey(const Json& j, std::string& key, LoadContext& ctx);

}  // namespace flow_detail

/// The variable type that holds values of T.
template <class T>
constexpr VariableType VariableTypeOf() {
  return static_cast<VariableType>(flow_detail::IndexIn<T, VariableValue>::value);
}

/// A value of type T that is either a literal or bound to a flowchart variable of T's type.
template <class T>
struct Bindable {
  static constexpr VariableType kType = VariableTypeOf<T>();

  T value{};        ///< the literal, used when key is empty (and as the fallback of a broken binding)
  std::string key;  ///< the bound variable's key; empty for a literal

  Bindable() = default;
  Bindable(T v) : value(std::move(v)) {}
  /// A value bound to the variable key.
  static Bindable Var(std::string k) {
    Bindable b;
    b.key = std::move(k);
    return b;
  }
  /// True when bound to a variable.
  bool IsBound() const { return !key.empty(); }

  /// The current value: the literal, or the bound variable of owner's flowchart (owner is a Flowchart,
  /// or anything with GetFlowchart(), such as a command or an event handler).
  template <class O>
  T Get(const O* owner) const {
    if (key.empty()) return value;
    Variable* v = Find(owner);
    return v ? *v->template As<T>() : value;
  }
  /// Writes through to the bound variable, or sets the literal when unbound.
  template <class O>
  void Set(const O* owner, const T& newValue) {
    if (key.empty()) {
      value = newValue;
      return;
    }
    if (Variable* v = Find(owner)) v->SetValue(VariableValue(newValue));
  }
  /// The bound variable, or nullptr (logged) when unbound or missing.
  template <class O>
  Variable* Find(const O* owner) const {
    if (key.empty()) return nullptr;
    const Flowchart* f = nullptr;
    if constexpr (requires { owner->GetFlowchart(); })
      f = owner ? owner->GetFlowchart() : nullptr;
    else
      f = owner;
    return flow_detail::BoundVariable(f, key, kType, cache_);
  }
  /// "{Key}" when bound, else the literal's text form (for summaries).
  std::string ToString() const { return key.empty() ? ValueToString(VariableValue(value)) : "{" + key + "}"; }

 private:
  mutable flow_detail::BindingCache cache_;
};

using BooleanData = Bindable<bool>;
using IntegerData = Bindable<int>;
using FloatData = Bindable<float>;
using StringData = Bindable<std::string>;
using Vector2Data = Bindable<Vec2>;
using Vector3Data = Bindable<Vec3>;
using ColorData = Bindable<Color>;
using ObjectData = Bindable<Ref<GameObject>>;
using TransformData = Bindable<Ref<Transform>>;
using SpriteData = Bindable<std::shared_ptr<Sprite>>;
using AnimatorData = Bindable<AnimatorRef>;
using AudioClipData = Bindable<std::shared_ptr<AudioClip>>;

template <class T>
struct FieldTraits<Bindable<T>> {
  static bool Load(Bindable<T>& b, const Json& j, LoadContext& ctx) {
    if (flow_detail::IsVarRef(j)) return flow_detail::LoadVarKey(j, b.key, ctx);
    VariableValue v;
    if (!LoadValue(Bindable<T>::kType, j, v, ctx)) return false;
    b.value = std::get<T>(std::move(v));
    b.key.clear();
    return true;
  }
  static void Copy(const Bindable<T>& s, Bindable<T>& d, CloneContext& ctx) {
    FieldTraits<T>::Copy(s.value, d.value, ctx);
    d.key = s.key;
  }
  static Json Save(const Bindable<T>& b) {
    if (b.IsBound()) return Json{{"var", b.key}};
    return FieldTraits<T>::Save(b.value);
  }
};

/// A value of any type, literal or bound: the right-hand side of If and Set Variable, whose type is
/// that of the variable on the left.
struct AnyData {
  VariableValue value = false;  ///< the literal
  bool hasValue = false;        ///< false when the data gave no value at all
  std::string key;              ///< the bound variable's key; empty for a literal

  /// The current value: the literal, or the bound variable of any type; false when a binding is broken.
  bool Get(const Flowchart* flowchart, VariableValue* out) const;
  /// "{Key}" or the literal's text.
  std::string ToString() const {
    return key.empty() ? (hasValue ? ValueToString(value) : "") : "{" + key + "}";
  }
};

template <>
struct FieldTraits<AnyData> {
  static bool Load(AnyData& a, const Json& j, LoadContext& ctx) {
    a.hasValue = true;
    if (flow_detail::IsVarRef(j)) return flow_detail::LoadVarKey(j, a.key, ctx);
    a.key.clear();
    return LoadLooseValue(j, a.value, ctx);
  }
  static void Copy(const AnyData& s, AnyData& d, CloneContext& ctx) {
    d.value = CopyValue(s.value, ctx);
    d.hasValue = s.hasValue;
    d.key = s.key;
  }
  static Json Save(const AnyData& a) {
    if (!a.key.empty()) return Json{{"var", a.key}};
    return a.hasValue ? SaveValue(a.value) : Json();
  }
};

}  // namespace lk
