/*
 * Strips the instantiation suffix from object names.
 */
#include "game/base/clone_name.h"

#include <string_view>

namespace lk::game {

std::string WithoutClone(std::string name) {
  static constexpr std::string_view kClone = "(Clone)";
  // Searching resumes where text was erased, since a following suffix slides there:
  // "Hat(Clone)(Clone)" becomes "Hat".
  for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at))
    name.erase(at, kClone.size());
  return name;
}

void RemoveCloneFromName(GameObject* go) {
  if (go) go->SetName(WithoutClone(go->name()));
}

}  // namespace lk::game
