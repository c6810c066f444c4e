#pragma once
// One registry of component types: name, fields (load, clone, inspect) and methods callable by name.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace lk {

class Component;
class GameObject;
class Object;
struct LoadContext;
struct CloneContext;

using Json = nlohmann::json;

/// One data field of a component type.
struct FieldInfo {
  std::string name;
  /// Reads the field from JSON; false (with ctx.error set) on a bad value.
  std::function<bool(Component&, const Json&, LoadContext&)> load;
  /// Copies the field from src to dst, remapping references into the copy.
  std::function<void(const Component& src, Component& dst, CloneContext&)> copy;
  /// Writes the field to JSON for inspection and saving.
  std::function<Json(const Component&)> save;
};

/// One method callable by name, with no argument or one string argument.
struct MethodInfo {
  std::string name;
  bool takesArgument = false;
  std::function<void(Component&, const std::string&)> call;
};

/// Flags telling the scene which per-frame callbacks a type overrides.
struct TypeFlags {
  bool update = false;
  bool lateUpdate = false;
  bool fixedUpdate = false;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::unordered_map<std::string, MethodInfo> methods;
  TypeFlags flags;
  const TypeInfo* base = nullptr;

  /// The field of that name, or nullptr.
  const FieldInfo* FindField(const std::string& fieldName) const;
  /// The method of that name, or nullptr.
  const MethodInfo* FindMethod(const std::string& methodName) const;
  /// True when this type is or derives from other.
  bool IsA(const TypeInfo* other) const;
};

template <class T>
class TypeBuilder;

/// Every component type registers once; data names types by their registered name.
class TypeRegistry {
 public:
  /// The process-wide registry.
  static TypeRegistry& Global();

  /// Registers T under name, running T::Reflect when T declares one. Registering twice returns the first.
  template <class T>
  TypeInfo& Register(const std::string& name);
  /// The type registered under name, or nullptr.
  const TypeInfo* Find(const std::string& name) const;
  /// The type info of T, registering it under its C++ name if nobody registered it.
  template <class T>
  const TypeInfo* Of();
  /// Every registered type (for the linter).
  std::vector<const TypeInfo*> All() const;

 private:
  TypeInfo& Add(std::type_index type, const std::string& name);
  const TypeInfo* FindByType(std::type_index type) const;
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace lk

#include "engine/object/field_traits.h"

namespace lk {

/// Fluent description of a type's fields and methods, passed to T::Reflect.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// Adds a data field bound to a member.
  template <class M>
  TypeBuilder& Field(const std::string& name, M T::*member) {
    FieldInfo f;
    f.name = name;
    f.load = [member, name](Component& c, const Json& j, LoadContext& ctx) {
      return FieldTraits<M>::Load(static_cast<T&>(c).*member, j, ctx);
    };
    f.copy = [member](const Component& s, Component& d, CloneContext& ctx) {
      FieldTraits<M>::Copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, ctx);
    };
    f.save = [member](const Component& c) { return FieldTraits<M>::Save(static_cast<const T&>(c).*member); };
    Replace(std::move(f));
    return *this;
  }

  /// Adds a field with hand-written load, copy and save (for nested structures such as blocks).
  TypeBuilder& Custom(const std::string& name, std::function<bool(T&, const Json&, LoadContext&)> load,
                      std::function<void(const T&, T&, CloneContext&)> copy,
                      std::function<Json(const T&)> save = nullptr) {
    FieldInfo f;
    f.name = name;
    f.load = [load](Component& c, const Json& j, LoadContext& ctx) {
      return load(static_cast<T&>(c), j, ctx);
    };
    f.copy = [copy](const Component& s, Component& d, CloneContext& ctx) {
      copy(static_cast<const T&>(s), static_cast<T&>(d), ctx);
    };
    f.save = [save](const Component& c) { return save ? save(static_cast<const T&>(c)) : Json(); };
    Replace(std::move(f));
    return *this;
  }

  /// Adds a method callable by name with no argument.
  TypeBuilder& Method(const std::string& name, void (T::*fn)()) {
    info_.methods[name] =
        MethodInfo{name, false, [fn](Component& c, const std::string&) { (static_cast<T&>(c).*fn)(); }};
    return *this;
  }
  /// Adds a method callable by name with one string argument.
  TypeBuilder& Method(const std::string& name, void (T::*fn)(const std::string&)) {
    info_.methods[name] =
        MethodInfo{name, true, [fn](Component& c, const std::string& a) { (static_cast<T&>(c).*fn)(a); }};
    return *this;
  }
  /// Inherits the fields and methods of a registered base type.
  template <class B>
  TypeBuilder& Base() {
    const TypeInfo* b = TypeRegistry::Global().Of<B>();
    info_.base = b;
    for (const auto& f : b->fields) Replace(FieldInfo(f));
    for (const auto& [n, m] : b->methods) info_.methods.emplace(n, m);
    return *this;
  }

  TypeInfo& Info() { return info_; }

 private:
  void Replace(FieldInfo f) {
    for (auto& existing : info_.fields)
      if (existing.name == f.name) {
        existing = std::move(f);
        return;
      }
    info_.fields.push_back(std::move(f));
  }
  TypeInfo& info_;
};

namespace detail {
template <class T, class = void>
struct HasReflect : std::false_type {};
template <class T>
struct HasReflect<T, std::void_t<decltype(T::Reflect(std::declval<TypeBuilder<T>&>()))>> : std::true_type {};
}  // namespace detail

// Register<T> and Of<T> are defined in component.h, where Component is complete.

}  // namespace lk
