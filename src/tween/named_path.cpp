/*
 * Keeps one program-wide map from lower-cased names to enabled paths, so a path is found by name
 * without searching a scene. OnEnable appends the component to its name's list and OnDisable takes
 * it out again, using the key saved in registeredAs_. FindNamedPath reads that map, and
 * WorldPoints hands the caller its own copy of the points.
 */
#include "tween/named_path.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "engine/object/game_object.h"
#include "engine/platform/log.h"

namespace lk {
namespace {

// Every enabled path by lower-case name; a name may be taken twice, the earliest still enabled wins.
std::unordered_map<std::string, std::vector<Ref<NamedPath>>>& Registry() {
  static std::unordered_map<std::string, std::vector<Ref<NamedPath>>> registry;
  return registry;
}

std::string Key(std::string_view name) {
  std::string k(name);
  // The cast comes first because tolower is undefined for negative values, which a plain char may
  // hold.
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

}  // namespace

void NamedPath::OnEnable() {
  if (pathName.empty()) {
    log::DataError("NamedPath on \"" + gameObject()->Path() + "\" has no pathName; it cannot be found");
    return;
  }
  // The key is saved because pathName is public and may change while enabled; OnDisable must still
  // find the list used here.
  registeredAs_ = Key(pathName);
  auto& list = Registry()[registeredAs_];
  // Drop entries of paths that are gone, so the list stays short however often levels reload.
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<NamedPath>& r) { return !r.Alive(); }),
             list.end());
  if (!list.empty())
    log::Warning("two paths are named \"" + pathName + "\"; \"" + list.front()->gameObject()->Path() +
                     "\" is used while it is enabled",
                 log::Channel::General);
  list.push_back(this);
}

void NamedPath::OnDisable() {
  // Empty when OnEnable found no pathName and registered nothing.
  if (registeredAs_.empty()) return;
  auto it = Registry().find(registeredAs_);
  if (it != Registry().end()) {
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<NamedPath>& r) { return !r.Alive() || r.Get() == this; }),
               list.end());
    if (list.empty()) Registry().erase(it);
  }
  registeredAs_.clear();
}

std::vector<Vec3> NamedPath::WorldPoints(bool reversed) const {
  std::vector<Vec3> out;
  if (usesChildren) {
    for (Transform* child : transform()->children()) out.push_back(child->position());
  } else {
    out = points;
  }
  if (reversed) std::reverse(out.begin(), out.end());
  return out;
}

void NamedPath::Reflect(TypeBuilder<NamedPath>& t) {
  t.Field("pathName", &NamedPath::pathName)
      .Field("points", &NamedPath::points)
      .Field("usesChildren", &NamedPath::usesChildren);
}

NamedPath* FindNamedPath(std::string_view name) {
  auto it = Registry().find(Key(name));
  if (it == Registry().end()) return nullptr;
  // List order is enabling order, so the earliest usable path wins. Using find above means an
  // unknown name adds no empty list.
  for (const Ref<NamedPath>& r : it->second)
    if (r.Alive() && r->IsActiveAndEnabled()) return r.Get();
  return nullptr;
}

}  // namespace lk
