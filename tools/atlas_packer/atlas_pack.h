#pragma once

#include <optional>
#include <string>
#include <vector>

#include "atlas_packer/atlas_config.h"
#include "atlas_packer/atlas_image.h"

namespace lk::atlas {

// One picture going into an atlas.
struct SpriteInput {
  std::string name;
  Image image;
  SpriteMeta meta;
};

// Where a sprite ended up: x, y from the top-left of the atlas, size as drawn.
struct PlacedSprite {
  std::string name;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  SpriteMeta meta;
};

struct PackOptions {
  int padding = 2;  // pixels around every sprite, filled with its own edge pixels
  int maxSize = 4096;
};

// A packed atlas: the composed picture and its sprites, sorted by name.
struct Atlas {
  Image image;
  std::vector<PlacedSprite> sprites;
};

/// Packs the sprites into the smallest atlas found within maxSize; nothing and an error when
/// names repeat, a border does not fit its sprite or the sprites do not fit.
std::optional<Atlas> PackAtlas(std::vector<SpriteInput> sprites, const PackOptions& options,
                               std::string& error);

/// The atlas description the engine's loader reads, for the texture file `textureName`.
std::string AtlasJson(const Atlas& atlas, const std::string& textureName);

}  // namespace lk::atlas
