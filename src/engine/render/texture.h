#pragma once
// An image: straight-alpha RGBA8 pixels; backends upload it on first draw. A texture loaded from a file
// decodes its pixels only when something first needs them, and may drop them again once a backend holds
// its own copy: they come back from the file whenever they are needed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/asset.h"

namespace lk {

class Texture : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Texture;
  AssetKind Kind() const override { return kKind; }
  ~Texture() override;

  int width = 0;
  int height = 0;
  /// width * height * 4, rows from the top; with a decoder, a cache that EnsurePixels fills.
  mutable std::vector<uint8_t> pixels;

  /// Backend-owned upload of this texture (created lazily by the renderer that draws it).
  mutable std::shared_ptr<void> backendData;
  /// Bumped when pixels change so backends re-upload.
  uint32_t version = 0;
  /// Decodes the pixels from their source (width * height * 4 bytes); empty for pixels made in memory.
  std::function<bool(std::vector<uint8_t>& out)> decoder;

  /// True when the pixels are in memory, decoding them first when they are not; a failed decode is logged
  /// once.
  bool EnsurePixels() const;
  /// Frees the pixels when the decoder can bring them back (a backend uploaded them).
  void ReleasePixels() const;
  /// How many times any texture has decoded its file so far (a frame that decodes is loading).
  static int Decodes() { return decodes_; }

 private:
  mutable bool decodeFailed_ = false;
  static inline int decodes_ = 0;
};

}  // namespace lk
