/*
 * Picks which scale of a picture to draw and keeps at most one set's pixels in memory, decoded on
 * demand. EnsurePixels fills the shared pixels buffer and records its set in pixelsSet_;
 * ReleasePixels empties it when that set can be decoded again. A set that fails to decode is
 * remembered, and Decodable then rules it out for all three.
 */
#include "engine/render/texture.h"

#include <string>

#include "engine/platform/load_timing.h"
#include "engine/platform/log.h"
#include "engine/render/texture_cache.h"

namespace lk {

Texture::~Texture() {
  TextureCache::Global().Forget(*this);
}

int Texture::SetFor(int artScale) const {
  if (sets.empty() || sets.front().scale <= 0) return 0;
  int best = 0;
  for (int i = 1; i < static_cast<int>(sets.size()); ++i) {
    const int s = sets[static_cast<size_t>(i)].scale;
    // With scales 4, 2, 1 and artScale 2, set 1 wins: 2 reaches the target and is below 4, while 1
    // falls short. If nothing qualifies, set 0 stays.
    if (s >= artScale && s < sets[static_cast<size_t>(best)].scale && Decodable(i)) best = i;
  }
  return best;
}

int Texture::SetWidth(int set) const {
  return set > 0 && set < static_cast<int>(sets.size()) ? sets[static_cast<size_t>(set)].width : width;
}

int Texture::SetHeight(int set) const {
  return set > 0 && set < static_cast<int>(sets.size()) ? sets[static_cast<size_t>(set)].height : height;
}

bool Texture::Decodable(int set) const {
  return set >= 0 && set < static_cast<int>(sets.size()) && sets[static_cast<size_t>(set)].decoder &&
         !(set < static_cast<int>(decodeFailed_.size()) && decodeFailed_[static_cast<size_t>(set)]);
}

bool Texture::EnsurePixels(int set) const {
  if (set < 0 || set >= static_cast<int>(sets.size())) set = 0;
  const int w = SetWidth(set), h = SetHeight(set);
  // Negative sizes count as zero, since a cast to size_t would turn them into huge ones.
  const size_t need = static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0) * 4;
  if (need == 0) return false;
  if (pixelsSet_ == set && pixels.size() >= need) return true;
  if (!Decodable(set)) {
    // Pixels made in memory, or a set that would not decode: what is in memory is all there is.
    return set == 0 && pixelsSet_ == 0 && pixels.size() >= need;
  }
  LoadTimer timer(LoadPhase::Decode);
  std::vector<uint8_t> decoded;
  ++decodes_;
  if (!sets[static_cast<size_t>(set)].decoder(decoded) || decoded.size() < need) {
    if (decodeFailed_.size() < sets.size()) decodeFailed_.resize(sets.size(), false);
    decodeFailed_[static_cast<size_t>(set)] = true;
    log::DataError("image \"" + Path() + "\" could not be decoded", log::Channel::Res);
    return false;
  }
  pixels = std::move(decoded);
  pixelsSet_ = set;
  return true;
}

void Texture::ReleasePixels() const {
  if (!Decodable(pixelsSet_)) return;
  // Swapping with an empty vector frees the capacity, which clear() would keep.
  std::vector<uint8_t>().swap(pixels);
}

}  // namespace lk
