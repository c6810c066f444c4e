#pragma once
// Loaded resources (textures, sprites, clips...) share this base so data fields can name them by path.
#include <memory>
#include <string>

namespace lk {

enum class AssetKind { Texture, Sprite, AudioClip, Text, Template, AnimationClip, Other };

class Asset {
 public:
  virtual ~Asset() = default;
  /// Kind of the most derived type (PTextureMgr-style lookups need "exactly a sprite").
  virtual AssetKind Kind() const = 0;
  /// Resource name: a sprite's name in its atlas, else the file name without extension.
  const std::string& Name() const { return name_; }
  /// Resource path it was loaded from ("Sprites/main/UI1#clear" for one sprite of an atlas).
  const std::string& Path() const { return path_; }
  void SetName(std::string name) { name_ = std::move(name); }
  void SetPath(std::string path) { path_ = std::move(path); }

 private:
  std::string name_;
  std::string path_;
};

/// Resolves an asset path for data loading; installed by the resources module.
using AssetResolverFn = std::shared_ptr<Asset> (*)(const std::string& path, AssetKind kind);
void SetAssetResolver(AssetResolverFn fn);
/// Loads the asset at path of the given kind, or nullptr (missing, or no resolver installed).
std::shared_ptr<Asset> ResolveAsset(const std::string& path, AssetKind kind);

}  // namespace lk
