#pragma once
// A sound file (OGG or WAV) found among the resources; the mixer decodes it on first play.
#include <memory>
#include <string>

#include "engine/object/asset.h"

namespace lk {

class AudioClip : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::AudioClip;
  AssetKind Kind() const override { return kKind; }

  std::string filePath;      // absolute path of the file on disk
  mutable float length = 0;  // seconds; 0 until a mixer has decoded the clip (or when it cannot tell)
  /// Mixer-owned decoded data, created on first play.
  mutable std::shared_ptr<void> backendData;
};

}  // namespace lk
