/*
 * Fetches sprites through the scene's PTextureMgr, after splitting a name with a folder into an
 * atlas path and a sprite name. The result can be null, so callers must check it.
 */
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

std::pair<std::string, std::string> AtlasAndSprite(const std::string& baseAtlas, const std::string& name) {
  // One atlas per art folder: a single atlas of every level's pictures outgrows the packer's page.
  const size_t slash = name.rfind('/');
  // Splits at the last slash, so deeper folders stay in the atlas path: base "ui" with "a/b/c"
  // gives atlas "ui/a/b" and sprite "c".
  if (slash == std::string::npos) return {baseAtlas, name};
  return {baseAtlas + "/" + name.substr(0, slash), name.substr(slash + 1)};
}

std::shared_ptr<Sprite> FolderAtlasSprite(const std::string& baseAtlas, const std::string& name) {
  const auto [atlas, sprite] = AtlasAndSprite(baseAtlas, name);
  return AtlasSprite(atlas, sprite);
}

}  // namespace lk::game
