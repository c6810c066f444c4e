#pragma once
// One interface sprite through the atlas cache, for code that must not crash when the cache is missing.
#include <memory>
#include <string>
#include <utility>

#include "engine/render/sprite.h"

namespace lk::game {

/// The sprite of an atlas through PTextureMgr; none, with an error logged, when the scene has no cache
/// (a missing name is warned about by the cache).
std::shared_ptr<Sprite> AtlasSprite(const std::string& atlasPath, const std::string& spriteName);

/// The atlas and sprite a picture name picks under a base atlas: a plain name ("L4_1") is a sprite of the
/// base atlas; a name with a folder ("L13/L13_1") is a sprite of that folder's atlas ("<base>/L13").
std::pair<std::string, std::string> AtlasAndSprite(const std::string& baseAtlas, const std::string& name);

/// AtlasSprite of the atlas and sprite that AtlasAndSprite picks.
std::shared_ptr<Sprite> FolderAtlasSprite(const std::string& baseAtlas, const std::string& name);

}  // namespace lk::game
