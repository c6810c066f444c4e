#pragma once
// One interface sprite through the atlas cache, for code that must not crash when the cache is missing.
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace lk::game {

/// The sprite of an atlas through PTextureMgr; none, with an error logged, when the scene has no cache
/// (a missing name is warned about by the cache).
std::shared_ptr<Sprite> AtlasSprite(const std::string& atlasPath, const std::string& spriteName);

}  // namespace lk::game
