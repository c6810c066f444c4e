#pragma once
// The sprite-atlas cache through which every interface picture is fetched by atlas path and name.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/scene_unload.h"
#include "engine/render/sprite.h"

namespace lk::game {

class PTextureMgr : public Component {
 public:
  /// The cache component of the carrier object, or nullptr before the carrier's creation step ran.
  static PTextureMgr* Instance();
  /// A sprite of an atlas; the atlas is loaded once, a missing name is warned about once and reads none.
  std::shared_ptr<Sprite> LoadAtlasSprite(const std::string& _spriteAtlasPath,
                                          const std::string& _spriteName);
  /// A sprite from the cache only; none (silently) when the atlas was never loaded.
  std::shared_ptr<Sprite> FindSpriteFormBuffer(const std::string& _spriteAtlasPath,
                                               const std::string& _spriteName);
  /// The first element that is exactly a sprite with that name; warns and returns none otherwise.
  static std::shared_ptr<Sprite> SpriteFormAtlas(const std::vector<std::shared_ptr<Asset>>& _atlas,
                                                 const std::string& _spriteName);
  /// Drops the cached atlas; the next request loads it again.
  void DeleteAtlas(const std::string& _spriteAtlasPath);
  void DeleteAtlasByName(const std::string& path) { DeleteAtlas(path); }
  /// Drops every cached atlas (the atlas files changed on disk).
  void DeleteAllAtlases() { m_pAtlasDic.clear(); }

  void Awake() override;
  static void Reflect(TypeBuilder<PTextureMgr>& t) {
    t.Method("DeleteAtlas", &PTextureMgr::DeleteAtlasByName);
  }

 private:
  static inline SceneScoped<Ref<GameObject>> m_pMainObject;
  static inline SceneScoped<Ref<PTextureMgr>> _Instance;
  std::unordered_map<std::string, std::vector<std::shared_ptr<Asset>>> m_pAtlasDic;
};

}  // namespace lk::game
