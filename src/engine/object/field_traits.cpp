/*
 * Turns JSON values into field values while data loads: lists of numbers, colours, object
 * references and assets. The loaders share a LoadContext that carries the file, object and field
 * being read; one that meets bad input calls Fail on it and returns false or nullptr. A null asset
 * is no failure by itself, so LoadAssetField also reports through its ok flag.
 */
#include "engine/object/field_traits.h"

#include <cstdio>

#include "engine/object/game_object.h"
#include "engine/platform/log.h"

namespace lk {

bool LoadContext::Fail(const std::string& what) {
  // Keeps the first failure and ignores later ones. The result is false each time, so a loader can
  // return Fail(...) directly.
  if (error.empty()) {
    error = file + ": object \"" + objectPath + "\"";
    if (!field.empty()) error += ", field \"" + field + "\"";
    error += ": " + what;
  }
  return false;
}

bool LoadContext::OnlyKeys(const Json& obj, std::initializer_list<std::string_view> known,
                           const std::string& where) {
  const std::string unknown = FirstUnknownKey(obj, known);
  if (unknown.empty()) return true;
  return Fail(where.empty() ? UnknownKeyMessage(unknown) : where + ": " + UnknownKeyMessage(unknown));
}

std::string FirstUnknownKey(const Json& obj, const std::function<bool(const std::string&)>& isKnown) {
  // A value that is not an object counts as having no unknown keys, so callers must check its type
  // themselves.
  if (!obj.is_object()) return "";
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (it.key() != kCommentKey && !isKnown(it.key())) return it.key();
  return "";
}

std::string FirstUnknownKey(const Json& obj, std::initializer_list<std::string_view> known) {
  return FirstUnknownKey(obj, [&](const std::string& key) {
    for (std::string_view k : known)
      if (key == k) return true;
    return false;
  });
}

std::string UnknownKeyMessage(const std::string& key) {
  return "unknown key \"" + key + "\"";
}

GameObject* ResolveRefObject(const Json& j, LoadContext& ctx, std::string* componentName) {
  std::string path;
  if (j.is_string()) {
    path = j.get<std::string>();
  } else if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
    path = j["ref"].get<std::string>();
    // componentName is written only in this branch, so a plain string or a reference without this
    // key leaves the caller's value as it was.
    if (j.contains("component")) {
      if (!j["component"].is_string()) {
        ctx.Fail("\"component\" of a reference must be a type name");
        return nullptr;
      }
      *componentName = j["component"].get<std::string>();
    }
  } else {
    ctx.Fail("expected a reference {\"ref\": \"path\"}");
    return nullptr;
  }
  if (!ctx.root) {
    ctx.Fail("reference outside a file");
    return nullptr;
  }
  // "" or "." is the file's root object; otherwise a path of child names below it.
  GameObject* go = ctx.root;
  if (!path.empty() && path != ".") {
    Transform* t = ctx.root->transform()->Find(path);
    go = t ? t->gameObject() : nullptr;
  }
  if (!go) ctx.Fail("dangling reference \"" + path + "\"");
  return go;
}

const std::vector<std::unique_ptr<Component>>& ComponentsOfObject(GameObject* go) {
  return go->components();
}
Transform* TransformOfObject(GameObject* go) {
  return go->transform();
}

bool ComponentIsNamedType(const Component* c, const std::string& typeName) {
  // An unregistered name, or a component without a type, matches nothing.
  const TypeInfo* wanted = TypeRegistry::Global().Find(typeName);
  return wanted && c->Type() && c->Type()->IsA(wanted);
}

std::string PathOfObject(const Object* o) {
  if (auto* g = dynamic_cast<const GameObject*>(o)) return g->Path();
  if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject()->Path();
  if (auto* t = dynamic_cast<const Transform*>(o)) return t->gameObject()->Path();
  return "";
}

std::string OutOfRangeMessage(double lo, double hi, bool whole) {
  char text[128];
  // %.0f writes a large limit in full, as 2147483647, where %g would round it to 2.14748e+09.
  if (whole)
    std::snprintf(text, sizeof text, "number out of range: a whole number from %.0f to %.0f", lo, hi);
  else
    std::snprintf(text, sizeof text, "number out of range: from %g to %g", lo, hi);
  return text;
}

bool LoadFloats(float* out, int minCount, int maxCount, const Json& j, LoadContext& ctx) {
  // The count is checked before any write, so a wrong one leaves out untouched; a bad element
  // further on leaves the earlier ones already stored.
  if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount)
    return ctx.Fail("expected a list of " + std::to_string(minCount) +
                    (maxCount > minCount ? " to " + std::to_string(maxCount) : "") + " numbers");
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return ctx.Fail("expected numbers");
    if (!LoadNumber(out[i], j[i], ctx)) return false;
  }
  return true;
}

bool LoadColor(Color& c, const Json& j, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    bool ok = false;
    // The length picks the form, and alpha stays 255 for the short one: "#ff8000" scans as 255,
    // 128, 0 and becomes about 1, 0.5, 0, 1.
    if (s.size() == 7 && s[0] == '#') ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
    if (s.size() == 9 && s[0] == '#') ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
    if (!ok) return ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
  }
  // Three numbers leave alpha at this 1 and a fourth overwrites it. LoadFloats writes through
  // &c.r, so Color must keep r, g, b and a as consecutive floats.
  c.a = 1;
  return LoadFloats(&c.r, 3, 4, j, ctx);
}

std::shared_ptr<Asset> LoadAssetField(const Json& j, AssetKind kind, LoadContext& ctx, bool& ok) {
  ok = true;
  if (j.is_null()) return nullptr;
  if (!j.is_string()) {
    ok = ctx.Fail("expected a resource path");
    return nullptr;
  }
  std::string path = j.get<std::string>();
  if (path.empty()) return nullptr;
  auto asset = ResolveAsset(path, kind);
  // A missing resource only warns: ok stays true and the result is nullptr, so this alone does not
  // count as a failure.
  if (!asset)
    log::Warning(ctx.file + ": object \"" + ctx.objectPath + "\", field \"" + ctx.field +
                     "\": missing resource \"" + path + "\"",
                 log::Channel::Res);
  return asset;
}

}  // namespace lk
