/*
 * Maps a device language to the names of the interface sprites in three pure steps: language to
 * platform name, name to sprite set, set to suffix. The suffix is then joined to an image's stem,
 * unless the image has one fixed picture.
 */
#include "game/localization/language_sprites.h"

#include <array>

namespace lk::game {
namespace {

// Each image's sprite is its stem followed by the set's suffix; the start button has one picture.
struct ImageNames {
  const char* stem;
  const char* fixed;
};

// Indexed by LocalizedImage, so the rows must keep the order of that enum. Each row sets exactly
// one of the two names; a missing last row would still compile, with both pointers null.
constexpr std::array<ImageNames, static_cast<size_t>(LocalizedImage::Count)> kImages = {{
    {"maina_mz_", nullptr},
    {nullptr, "maina_yw_start2"},
    {"cakantishi_", nullptr},
    {"hdts-", nullptr},
    {"hdda-", nullptr},
    {"ckwzda-", nullptr},
    {"ts-", nullptr},
    {"hdda-", nullptr},
    {"xts-", nullptr},
}};

}  // namespace

std::string PlatformLanguageName(Language language) {
  switch (language) {
    case Language::ChineseSimplified:
      return "ChineseSimplified";
    case Language::ChineseTraditional:
      return "ChineseTraditional";
    case Language::Japanese:
      return "Japanese";
    case Language::Korean:
      return "Korean";
    case Language::English:
      break;
  }
  return "English";
}

SpriteSet SpriteSetForLanguageName(std::string_view name) {
  if (name == "Chinese" || name == "ChineseSimplified") return SpriteSet::zw;
  if (name == "ChineseTraditional") return SpriteSet::ft;
  if (name == "Japanese") return SpriteSet::rw;
  if (name == "Korean") return SpriteSet::hw;
  return SpriteSet::yw;
}

const char* SpriteSetSuffix(SpriteSet set) {
  switch (set) {
    case SpriteSet::zw:
      return "zw";
    case SpriteSet::ft:
      return "ft";
    case SpriteSet::rw:
      return "rw";
    case SpriteSet::hw:
      return "hw";
    case SpriteSet::yw:
      break;
  }
  return "yw";
}

// HintHeading in set rw takes row 6, "ts-", and gives "ts-rw"; StartButton ignores the set.
// Passing Count is past the last row, so at() throws.
std::string LocalizedSpriteName(LocalizedImage image, SpriteSet set) {
  const ImageNames& names = kImages.at(static_cast<size_t>(image));
  if (names.fixed != nullptr) return names.fixed;
  return std::string(names.stem) + SpriteSetSuffix(set);
}

}  // namespace lk::game
