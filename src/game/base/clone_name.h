#pragma once
// Instantiated templates keep the template's plain name in this game, so scene objects bear it.
#include <string>

#include "engine/object/game_object.h"

namespace lk::game {

/// The name with every "(Clone)" removed.
std::string WithoutClone(std::string name);
/// Renames the object without any "(Clone)" (nothing for none).
void RemoveCloneFromName(GameObject* go);

}  // namespace lk::game
