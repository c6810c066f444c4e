/*
 * Stores component type descriptions and looks them up by name or C++ type; byName_ owns each
 * TypeInfo and byType_ points at the same one.
 */
#include "engine/object/type_registry.h"

#include "engine/object/component.h"

namespace lk {

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::type_index type, const std::string& name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  // The TypeInfo lives on the heap, so this address stays valid when the maps rehash.
  TypeInfo* raw = info.get();
  byName_[name] = std::move(info);
  byType_[type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::FindByType(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [n, t] : byName_) out.push_back(t.get());
  return out;
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
  for (const auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName) const {
  // No walk up base is needed, because TypeBuilder::Base copies the inherited methods into this
  // map.
  auto it = methods.find(methodName);
  return it == methods.end() ? nullptr : &it->second;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
  // Compares addresses, starting with this type itself; a null other gives false.
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

}  // namespace lk
