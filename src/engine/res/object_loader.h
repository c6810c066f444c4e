#pragma once
// Reads object trees from JSON: objects, transforms, components and their fields.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/game_object.h"

namespace lk {

/// A loaded tree, or an error naming the file, the object path and the field.
struct TreeLoadResult {
  std::unique_ptr<GameObject> root;
  std::string error;
};

/// A loaded scene file: its root objects, or an error.
struct SceneLoadResult {
  std::vector<std::unique_ptr<GameObject>> roots;
  std::string error;
};

/// Loads one object (a template) and everything below it; references are paths from that object.
TreeLoadResult LoadObjectTree(const Json& json, const std::string& file);
/// Loads a scene file {"objects": [...]}; references are paths starting with a root object's name.
SceneLoadResult LoadSceneObjects(const Json& json, const std::string& file);

/// Sets a component's fields from its JSON object (every key but "type" and "enabled" must be a field).
bool LoadComponentFields(Component& component, const Json& json, LoadContext& ctx);
/// Creates a component from {"type": ..., fields...} on go and loads its fields at once
/// (for loaders of nested data, such as commands inside blocks). nullptr on error (ctx.error set).
Component* LoadComponentInto(GameObject* go, const Json& json, LoadContext& ctx);

}  // namespace lk
