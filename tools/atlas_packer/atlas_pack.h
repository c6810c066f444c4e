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
  PixelRect cell;  // the sprite with its padding
};

struct PackOptions {
  int padding = 2;  // pixels around every sprite, filled with its own edge pixels
  int maxSize = 4096;
  // The art scale the sprites were rendered at. Above 1, cells start and end on multiples of it (the
  // padding rounded up to one), so the atlas shrinks to 1x with every sprite on the same texels.
  int zoom = 1;
};

// A packed atlas: the composed picture and its sprites, sorted by name.
struct Atlas {
  Image image;
  std::vector<PlacedSprite> sprites;
  int zoom = 1;  // as packed
};

/// Packs the sprites into the smallest atlas found within maxSize; nothing and an error when
/// names repeat, a border does not fit its sprite or the sprites do not fit.
std::optional<Atlas> PackAtlas(std::vector<SpriteInput> sprites, const PackOptions& options,
                               std::string& error);

/// The atlas's picture at 1x: box-filtered by its zoom, each cell's padding extruded again from its shrunk
/// sprite.
Image ShrinkToOneX(const Atlas& atlas);

/// The atlas description the engine's loader reads, for the texture file `textureName` and, when
/// `oneXName` is not empty, the 1x set in that file.
std::string AtlasJson(const Atlas& atlas, const std::string& textureName, const std::string& oneXName = "");

}  // namespace lk::atlas
