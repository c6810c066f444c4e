/*
 * Builds GameObject trees from JSON in two passes. BuildObject creates the objects, transforms and
 * bare components, noting each component with its JSON in a pending list; LoadPending then fills
 * the fields, when the objects they may refer to exist. One LoadContext runs through both passes
 * and carries the object path and field for error messages, and the first failure ends the load.
 * LoadComponentInto skips the pending list and fills its component at once.
 */
#include "engine/res/object_loader.h"

#include <functional>

#include "engine/object/type_registry.h"
#include "engine/res/resources.h"

namespace lk {
namespace {

// json points into the document being loaded, so that document must stay alive and unchanged until
// LoadPending has run.
struct Pending {
  Component* component;
  const Json* json;
  GameObject* object;
};

// Pass 1: objects, transforms and empty components, so that references can find everything in pass 2.
bool BuildObject(const Json& j, GameObject* go, const std::string& path, LoadContext& ctx,
                 std::vector<Pending>& pending) {
  ctx.objectPath = path;
  ctx.field.clear();
  if (!j.is_object()) return ctx.Fail("an object must be a JSON object");
  if (std::string unknown =
          FirstUnknownKey(j, {"name", "tag", "active", "transform", "components", "children"});
      !unknown.empty()) {
    ctx.field = unknown;
    return ctx.Fail("unknown key");
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    ctx.field = key;
    if (key == "name") {
      if (!v.is_string()) return ctx.Fail("expected a string");
      go->SetName(v.get<std::string>());
    } else if (key == "tag") {
      if (!v.is_string()) return ctx.Fail("expected a string");
      go->SetTag(v.get<std::string>());
    } else if (key == "active") {
      if (!v.is_boolean()) return ctx.Fail("expected true or false");
      go->SetActive(v.get<bool>());
    } else if (key == "transform") {
      if (!v.is_object()) return ctx.Fail("expected an object");
      if (std::string unknown = FirstUnknownKey(v, {"position", "rotation", "scale"}); !unknown.empty()) {
        ctx.field = "transform." + unknown;
        return ctx.Fail("unknown transform field");
      }
      Transform* t = go->transform();
      for (auto f = v.begin(); f != v.end(); ++f) {
        // Without this skip a comment would reach the last branch below and be read as a scale.
        if (f.key() == kCommentKey) continue;
        ctx.field = "transform." + f.key();
        Vec3 value{};
        if (f.key() == "rotation" && f.value().is_number()) {
          t->SetLocalEulerAngles({0, 0, f.value().get<float>()});
          continue;
        }
        // A scale of two numbers gets z = 1 below, so [2, 3] becomes (2, 3, 1) and is not
        // flattened in z.
        if (!FieldTraits<Vec3>::Load(value, f.value(), ctx)) return false;
        if (f.key() == "position")
          t->SetLocalPosition(value);
        else if (f.key() == "rotation")
          t->SetLocalEulerAngles(value);
        else
          t->SetLocalScale(f.value().size() == 2 ? Vec3{value.x, value.y, 1} : value);
      }
    } else if (key == "components") {
      if (!v.is_array()) return ctx.Fail("expected a list");
      for (size_t i = 0; i < v.size(); ++i) {
        const Json& cj = v[i];
        ctx.field = "components[" + std::to_string(i) + "]";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
          return ctx.Fail("a component needs a \"type\"");
        const TypeInfo* type = TypeRegistry::Global().Find(cj["type"].get<std::string>());
        if (!type) return ctx.Fail("unknown component type \"" + cj["type"].get<std::string>() + "\"");
        if (!type->create) return ctx.Fail("component type \"" + type->name + "\" cannot be created");
        // The component stays bare for now: a field may refer to an object further down the file
        // that has not been built yet.
        Component* c = go->AddComponent(type);
        pending.push_back({c, &cj, go});
      }
    } else if (key == "children") {
      if (!v.is_array()) return ctx.Fail("expected a list");
      for (const Json& cj : v) {
        auto child = GameObject::CreateDetached("GameObject");
        GameObject* raw = child.get();
        child.release()->transform()->SetParent(go->transform(), false);
        std::string name = cj.is_object() && cj.contains("name") && cj["name"].is_string()
                               ? cj["name"].get<std::string>()
                               : "GameObject";
        // The top object has an empty path, so its child is plain "Panel" and a grandchild
        // "Panel/Icon".
        if (!BuildObject(cj, raw, path.empty() ? name : path + "/" + name, ctx, pending)) return false;
        // The recursion moved objectPath on to the child; it is put back so that errors in later
        // keys name this object.
        ctx.objectPath = path;
      }
    }
  }
  return true;
}

bool LoadPending(std::vector<Pending>& pending, LoadContext& ctx) {
  for (const Pending& p : pending) {
    ctx.objectPath = p.object->Path();
    // "/Panel/Icon" becomes "Panel/Icon", the form the first pass uses.
    if (!ctx.objectPath.empty() && ctx.objectPath[0] == '/') ctx.objectPath.erase(0, 1);
    ctx.current = p.object;
    if (!LoadComponentFields(*p.component, *p.json, ctx)) return false;
  }
  return true;
}

}  // namespace

bool LoadComponentFields(Component& component, const Json& json, LoadContext& ctx) {
  const TypeInfo* type = component.Type();
  // The keys are checked before the first is applied, so an unknown name fails with no field
  // changed; a bad value found later leaves the earlier fields set.
  if (std::string unknown = FirstUnknownKey(
          json,
          [&](const std::string& key) { return key == "type" || key == "enabled" || type->FindField(key); });
      !unknown.empty()) {
    ctx.field = type->name + "." + unknown;
    return ctx.Fail("unknown field");
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type" || key == kCommentKey) continue;
    ctx.field = type->name + "." + key;
    if (key == "enabled") {
      if (!it.value().is_boolean()) return ctx.Fail("expected true or false");
      component.SetEnabled(it.value().get<bool>());
      continue;
    }
    // FindField cannot return null here: the check above let through only names it knows, and the
    // special keys have been handled.
    if (!type->FindField(key)->load(component, it.value(), ctx)) return false;
  }
  return true;
}

Component* LoadComponentInto(GameObject* go, const Json& json, LoadContext& ctx) {
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
    ctx.Fail("a component needs a \"type\"");
    return nullptr;
  }
  const TypeInfo* type = TypeRegistry::Global().Find(json["type"].get<std::string>());
  if (!type || !type->create) {
    ctx.Fail("unknown component type \"" + json["type"].get<std::string>() + "\"");
    return nullptr;
  }
  Component* c = go->AddComponent(type);
  // LoadComponentFields overwrites ctx.field. Success restores it for the caller's own later
  // errors; failure leaves the inner field's name in place.
  std::string savedField = ctx.field;
  if (!LoadComponentFields(*c, json, ctx)) return nullptr;
  ctx.field = savedField;
  return c;
}

TreeLoadResult LoadObjectTree(const Json& json, const std::string& file) {
  TreeLoadResult result;
  Resources::Global();  // installs the asset resolver used by asset fields
  LoadContext ctx;
  ctx.file = file;
  auto root = GameObject::CreateDetached("GameObject");
  ctx.root = root.get();
  std::vector<Pending> pending;
  // The second pass runs only if the first succeeded. If either fails, root still owns the object
  // it was given and result.root stays null.
  if (BuildObject(json, root.get(), "", ctx, pending) && LoadPending(pending, ctx)) {
    result.root = std::move(root);
  } else {
    result.error = ctx.error;
  }
  return result;
}

SceneLoadResult LoadSceneObjects(const Json& json, const std::string& file) {
  SceneLoadResult result;
  Resources::Global();
  LoadContext ctx;
  ctx.file = file;
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
    ctx.Fail("a scene file needs an \"objects\" list");
    result.error = ctx.error;
    return result;
  }
  // A hidden container holds the roots while references resolve, so paths start with a root's name.
  auto container = GameObject::CreateDetached("");
  ctx.root = container.get();
  // pending points into this copy of the list, so it must live until LoadPending is done. Wrapping
  // the roots as children of one object lets BuildObject handle them like any others.
  Json wrapper = {{"children", json["objects"]}};
  std::vector<Pending> pending;
  if (!BuildObject(wrapper, container.get(), "", ctx, pending) || !LoadPending(pending, ctx)) {
    result.error = ctx.error;
    return result;
  }
  // A copy, so that moving children out of the container cannot disturb the loop.
  auto children = container->transform()->children();
  for (Transform* t : children) {
    // Each root leaves the container before a unique_ptr takes it, so that it has one owner when
    // the container is destroyed on return.
    t->SetParent(nullptr, false);
    result.roots.emplace_back(t->gameObject());
  }
  return result;
}

}  // namespace lk
