#pragma once
// A decoded image: straight-alpha RGBA8 pixels in memory; backends upload it on first draw.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/asset.h"

namespace lk {

class Texture : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Texture;
  AssetKind Kind() const override { return kKind; }

  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4, rows from the top

  /// Backend-owned upload of this texture (created lazily by the renderer that draws it).
  mutable std::shared_ptr<void> backendData;
  /// Bumped when pixels change so backends re-upload.
  uint32_t version = 0;
};

}  // namespace lk
