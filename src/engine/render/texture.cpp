#include "engine/render/texture.h"

#include <string>

#include "engine/platform/load_timing.h"
#include "engine/platform/log.h"
#include "engine/render/texture_cache.h"

namespace lk {

Texture::~Texture() {
  TextureCache::Global().Forget(*this);
}

bool Texture::EnsurePixels() const {
  const size_t need =
      static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0) * 4;
  if (need == 0) return false;
  if (pixels.size() >= need) return true;
  if (!decoder || decodeFailed_) return false;
  LoadTimer timer(LoadPhase::Decode);
  std::vector<uint8_t> decoded;
  ++decodes_;
  if (!decoder(decoded) || decoded.size() < need) {
    decodeFailed_ = true;
    log::DataError("image \"" + Path() + "\" could not be decoded", log::Channel::Res);
    return false;
  }
  pixels = std::move(decoded);
  return true;
}

void Texture::ReleasePixels() const {
  if (!decoder || decodeFailed_) return;
  std::vector<uint8_t>().swap(pixels);
}

}  // namespace lk
