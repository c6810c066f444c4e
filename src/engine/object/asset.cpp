/*
 * Holds one process-wide resolver pointer, so the last one set serves every asset lookup.
 */
#include "engine/object/asset.h"

namespace lk {
namespace {
AssetResolverFn gResolver = nullptr;
}

void SetAssetResolver(AssetResolverFn fn) {
  gResolver = fn;
}

std::shared_ptr<Asset> ResolveAsset(const std::string& path, AssetKind kind) {
  return gResolver ? gResolver(path, kind) : nullptr;
}

}  // namespace lk
