#pragma once
// An image: straight-alpha RGBA8 pixels; backends upload it on first draw. A texture loaded from a file
// decodes its pixels only when something first needs them, and may drop them again once a backend holds
// its own copy: they come back from the file whenever they are needed. An atlas may come in several sets,
// the same picture at smaller art scales (a 1x file beside the 2x one); a backend draws the set that its
// screen needs, and sprite rectangles and texture coordinates stay those of the full-size picture.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/asset.h"

namespace lk {

/// One file of a picture: its art scale (2 for art drawn at 2x), its size in pixels and its decoder.
struct TextureSet {
  int scale = 0;  // 0: not known (a picture with one set)
  int width = 0;
  int height = 0;
  std::string file;  // the file it decodes from, when it has one
  /// Decodes the file (width * height * 4 bytes).
  std::function<bool(std::vector<uint8_t>& out)> decoder;
};

class Texture : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Texture;
  AssetKind Kind() const override { return kKind; }
  ~Texture() override;

  int width = 0;  // the full-size picture, in pixels: sprite rectangles and texture coordinates use it
  int height = 0;
  /// The pixels of set PixelsSet(), rows from the top; with a decoder, a cache that EnsurePixels fills.
  mutable std::vector<uint8_t> pixels;

  /// Backend-owned upload of this texture (created lazily by the renderer that draws it).
  mutable std::shared_ptr<void> backendData;
  /// Bumped when pixels change so backends re-upload.
  uint32_t version = 0;
  /// The picture's files, full size first, smaller after; empty for pixels made in memory (one set of
  /// width x height).
  std::vector<TextureSet> sets;

  /// The set a screen that wants art at `artScale` draws: the smallest that reaches it and decodes, else the
  /// full size.
  int SetFor(int artScale) const;
  /// Size in pixels of a set.
  int SetWidth(int set) const;
  int SetHeight(int set) const;
  /// True when the pixels of the set are in memory, decoding them first when they are not; a failed
  /// decode is logged once.
  bool EnsurePixels(int set = 0) const;
  /// The set the pixels in memory belong to.
  int PixelsSet() const { return pixelsSet_; }
  /// Frees the pixels when the decoder can bring them back (a backend uploaded them).
  void ReleasePixels() const;
  /// How many times any texture has decoded its file so far (a frame that decodes is loading).
  static int Decodes() { return decodes_; }
  /// A number no other texture of this process has had: tells this texture from one made later at its
  /// address.
  uint64_t Serial() const { return serial_.value; }

 private:
  // A copy is another texture: it takes a number of its own.
  struct SerialNumber {
    uint64_t value = Next();
    SerialNumber() = default;
    SerialNumber(const SerialNumber&) : value(Next()) {}
    SerialNumber& operator=(const SerialNumber&) {
      value = Next();
      return *this;
    }
    static uint64_t Next() {
      static std::atomic<uint64_t> last{0};
      return ++last;
    }
  };
  SerialNumber serial_;
  bool Decodable(int set) const;
  mutable int pixelsSet_ = 0;
  mutable std::vector<bool> decodeFailed_;
  static inline int decodes_ = 0;
};

}  // namespace lk
