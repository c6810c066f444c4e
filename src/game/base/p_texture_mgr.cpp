/*
 * Fetches sprites by atlas path and name, loading an atlas only when its path is not yet in the
 * map. Awake records the carrier object in a static, and Instance finds the component through it,
 * so Awake has to run first.
 */
#include "game/base/p_texture_mgr.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/res/resources.h"

namespace lk::game {

void PTextureMgr::Awake() {
  m_pMainObject = gameObject();
  m_pAtlasDic.clear();
}

PTextureMgr* PTextureMgr::Instance() {
  // The component is looked up once and remembered; the lookup is repeated only while the
  // remembered reference is empty.
  if (!_Instance) {
    GameObject* carrier = m_pMainObject.Get();
    if (carrier) _Instance = carrier->GetComponent<PTextureMgr>();
  }
  return _Instance.Get();
}

std::shared_ptr<Sprite> PTextureMgr::LoadAtlasSprite(const std::string& path, const std::string& name) {
  if (auto s = FindSpriteFormBuffer(path, name)) return s;
  // The atlas is cached: the name is not in it, and the warning was written on the first miss.
  if (m_pAtlasDic.count(path)) return nullptr;
  // The result is stored even if it holds no sprites, so the path is not loaded again until its
  // entry is dropped.
  auto& atlas = m_pAtlasDic[path] = Resources::Global().LoadAll(path);
  return SpriteFormAtlas(atlas, name);
}

std::shared_ptr<Sprite> PTextureMgr::FindSpriteFormBuffer(const std::string& path, const std::string& name) {
  auto it = m_pAtlasDic.find(path);
  if (it == m_pAtlasDic.end()) return nullptr;
  return SpriteFormAtlas(it->second, name);
}

// The kind test is what makes the static cast valid. With duplicate names the first element wins.
std::shared_ptr<Sprite> PTextureMgr::SpriteFormAtlas(const std::vector<std::shared_ptr<Asset>>& atlas,
                                                     const std::string& name) {
  for (const auto& a : atlas)
    if (a && a->Kind() == AssetKind::Sprite && a->Name() == name) return std::static_pointer_cast<Sprite>(a);
  log::Warning("图片名:" + name + ";在图集中找不到", log::Channel::Res);
  return nullptr;
}

// Only the cache's share is released; a sprite that a caller still holds stays alive. An unknown
// path is ignored.
void PTextureMgr::DeleteAtlas(const std::string& path) {
  m_pAtlasDic.erase(path);
}

}  // namespace lk::game
