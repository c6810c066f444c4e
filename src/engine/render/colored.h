#pragma once
// Components with a colour that tweens and commands can animate (sprite renderers, images, texts, groups).
#include "engine/object/math.h"

namespace lk {

/// Which colour of a component: its own tint, or the material colour channel of a sprite renderer.
enum class ColorChannel { Main = 0, Material = 1 };

class Colored {
 public:
  virtual ~Colored() = default;
  /// The colour of a channel (components without a material channel return their main colour).
  virtual Color GetColor(ColorChannel channel = ColorChannel::Main) const = 0;
  /// Sets the colour of a channel.
  virtual void SetColor(Color c, ColorChannel channel = ColorChannel::Main) = 0;
};

}  // namespace lk
