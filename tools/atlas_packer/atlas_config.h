#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lk::atlas {

// What the engine needs to place one sprite: pivot (0,0 = bottom-left), scale and 9-slice border.
struct SpriteMeta {
  double pivotX = 0.5;
  double pivotY = 0.5;
  double pixelsPerUnit = 200.0;
  std::array<int, 4> border{0, 0, 0, 0};  // left, bottom, right, top in pixels
};

// Per-sprite settings from _atlas.json; unset fields fall back to the atlas defaults.
struct SpriteOverride {
  std::optional<double> pivotX;
  std::optional<double> pivotY;
  std::optional<double> pixelsPerUnit;
  std::optional<std::array<int, 4>> border;
};

// A page of its own in the atlas: a picture of its own for the sprites whose names match one of its patterns
// (a name, or a name with "*" standing for any run of characters).
struct PageConfig {
  std::string name;
  std::vector<std::string> patterns;
};

// The contents of an atlas folder's optional _atlas.json.
struct AtlasConfig {
  SpriteMeta defaults;
  std::map<std::string, SpriteOverride> sprites;
  std::vector<PageConfig> pages;  // sorted by name; sprites no page names stay on the atlas's main page

  /// The settings of one sprite: its override on top of the defaults.
  SpriteMeta MetaFor(const std::string& spriteName) const;
  /// The pages whose patterns match the sprite's name (1 for the first of `pages`); empty: the main page.
  std::vector<int> PagesOf(const std::string& spriteName) const;
};

/// True when the name matches the pattern, in which "*" stands for any run of characters.
bool MatchesPattern(const std::string& name, const std::string& pattern);

/// Parses _atlas.json text; returns nothing and fills error (naming `label` and the field) on bad input.
std::optional<AtlasConfig> ParseAtlasConfig(const std::string& text, const std::string& label,
                                            std::string& error);

}  // namespace lk::atlas
