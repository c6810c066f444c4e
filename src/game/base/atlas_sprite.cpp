#include "game/base/atlas_sprite.h"

#include "engine/platform/log.h"
#include "game/base/p_texture_mgr.h"

namespace lk::game {

std::shared_ptr<Sprite> AtlasSprite(const std::string& atlasPath, const std::string& spriteName) {
  PTextureMgr* mgr = PTextureMgr::Instance();
  if (!mgr) {
    log::Error("no PTextureMgr in the scene: sprite " + spriteName + " of " + atlasPath + " not loaded",
               log::Channel::Res);
    return nullptr;
  }
  return mgr->LoadAtlasSprite(atlasPath, spriteName);
}

}  // namespace lk::game
