#pragma once
// Scene files (assets/Scenes/<name>.json) and requests to replace the running scene.
#include <optional>
#include <string>

#include "engine/object/scene.h"

namespace lk {

/// Loads a scene file into scene (after the objects already there). False with error set on bad data.
bool LoadSceneFile(const std::string& file, Scene& scene, std::string* error);
/// The file of a scene by name, in the scene folder; nothing when the name is not a plain name.
std::optional<std::string> ScenePathForName(const std::string& name);
/// Sets the folder that holds scene files (default: the source assets' Scenes folder).
void SetSceneFolder(std::string folder);
/// Asks the app to replace the running scene by the named one after this frame.
void RequestSceneLoad(std::string name);
/// Takes the pending scene request, if any (the app's frame loop calls it).
std::optional<std::string> TakeSceneLoadRequest();

}  // namespace lk
