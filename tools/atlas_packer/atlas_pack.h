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

// One page of an atlas as written: its packed picture and the files that hold it.
struct PageFiles {
  const Atlas* atlas = nullptr;
  std::string texture;  // the full-size picture's file name
  std::string oneX;     // the 1x set's file name; empty when there is none
};

/// The atlas description the engine's loader reads: the first (main) page's picture and sets at the top,
/// the other pages under "pages", and every sprite, sorted by name, with the page it lies on when that is
/// not the main page.
std::string AtlasJson(const std::vector<PageFiles>& pages);

}  // namespace lk::atlas
