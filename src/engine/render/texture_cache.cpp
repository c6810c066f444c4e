#include "engine/render/texture_cache.h"

#include "engine/platform/memory.h"

namespace lk {

TextureCache& TextureCache::Global() {
  // Never destroyed: textures held by other process-wide caches forget themselves here at exit.
  static TextureCache* cache = new TextureCache;
  return *cache;
}

void TextureCache::Touch(const Texture& texture) {
  // Pixels made in memory cannot come back once freed: they are never released, so not counted.
  if (texture.sets.empty() || !texture.sets.front().decoder) return;
  auto it = index_.find(&texture);
  if (it != index_.end()) {
    it->second->lastFrame = frame_;
    order_.splice(order_.begin(), order_, it->second);
    return;
  }
  const int set = texture.PixelsSet();
  const size_t bytes =
      static_cast<size_t>(texture.SetWidth(set)) * static_cast<size_t>(texture.SetHeight(set)) * 4;
  order_.push_front({&texture, bytes, frame_});
  index_[&texture] = order_.begin();
  heldBytes_ += bytes;
}

void TextureCache::TouchIfHeld(const Texture& texture) {
  auto it = index_.find(&texture);
  if (it == index_.end()) return;
  it->second->lastFrame = frame_;
  order_.splice(order_.begin(), order_, it->second);
}

void TextureCache::EndFrame() {
  if (heldBytes_ > budget_) ReleaseDownTo(budget_);
  ++frame_;
}

void TextureCache::ReleaseUnused() {
  ReleaseDownTo(0);
}

void TextureCache::ReleaseDownTo(size_t limit) {
  const int before = releases_;
  while (heldBytes_ > limit && !order_.empty()) {
    const Entry& last = order_.back();
    // The frame just drawn and the one before it may still be on screen or recorded for a redraw.
    if (last.lastFrame + 1 >= frame_) break;
    const Texture* texture = last.texture;
    heldBytes_ -= last.bytes;
    index_.erase(texture);
    order_.pop_back();
    texture->backendData.reset();
    texture->ReleasePixels();
    ++releases_;
  }
  if (releases_ != before) ReturnFreedMemory();
}

void TextureCache::Forget(const Texture& texture) {
  auto it = index_.find(&texture);
  if (it == index_.end()) return;
  heldBytes_ -= it->second->bytes;
  order_.erase(it->second);
  index_.erase(it);
}

}  // namespace lk
