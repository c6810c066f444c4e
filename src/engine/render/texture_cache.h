#pragma once
// The textures whose pixels are held in memory (a backend's upload, a CPU copy), least recently drawn
// first and bounded by bytes. Past the budget, the least recently drawn textures that can be read again
// from their file give their memory back, so a level's atlases leave memory a few screens after the
// level while the interface atlases drawn on every screen stay. A released texture is read and uploaded
// again the next time it is drawn. Main thread only.
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "engine/render/texture.h"

namespace lk {

class TextureCache {
 public:
  /// Bytes held by default: a level's atlases, the interface atlases and the screens around them.
  static constexpr size_t kDefaultBudget = size_t{160} << 20;

  /// The process-wide cache, which the renderers tell of every texture they draw.
  static TextureCache& Global();

  /// Sets the bytes that may be held; textures drawn in the last two frames are kept even past it.
  void SetBudget(size_t bytes) { budget_ = bytes; }
  size_t Budget() const { return budget_; }
  /// The texture was drawn (its pixels are held): it becomes the most recently used.
  void Touch(const Texture& texture);
  /// The texture is in the frame though the renderer kept its pixels on screen rather than drawing it
  /// again: a held texture becomes the most recently used, one not held is left alone.
  void TouchIfHeld(const Texture& texture);
  /// Ends a frame: releases the least recently drawn textures while more than the budget is held.
  void EndFrame();
  /// Forgets a texture that is being destroyed.
  void Forget(const Texture& texture);
  /// Releases every texture not drawn in the last two frames, whatever the budget (memory is low).
  void ReleaseUnused();

  /// Bytes of the textures held.
  size_t HeldBytes() const { return heldBytes_; }
  /// Textures held.
  size_t HeldCount() const { return index_.size(); }
  /// How many times a texture was released so far.
  int Releases() const { return releases_; }

 private:
  struct Entry {
    const Texture* texture;
    size_t bytes;
    uint64_t lastFrame;
  };
  /// Releases from the least recently drawn end while more than limit is held.
  void ReleaseDownTo(size_t limit);

  std::list<Entry> order_;  // most recently drawn first
  std::unordered_map<const Texture*, std::list<Entry>::iterator> index_;
  size_t budget_ = kDefaultBudget;
  size_t heldBytes_ = 0;
  uint64_t frame_ = 0;
  int releases_ = 0;
};

}  // namespace lk
