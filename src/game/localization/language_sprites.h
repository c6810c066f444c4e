#pragma once
// Which language sprite set the interface shows: the set suffix of a device language and the sprite
// names of each localized image of the interface.
#include <string>
#include <string_view>

#include "engine/platform/device.h"

namespace lk::game {

/// The sprite sets: zw simplified Chinese, ft traditional Chinese, rw Japanese, hw Korean, yw English
/// and every other language.
enum class SpriteSet { zw, ft, rw, hw, yw };

/// The localized images of the interface, in the order they are applied.
enum class LocalizedImage {
  Logo,               // the title logo
  StartButton,        // the start button (one picture for every language)
  ViewHintButton,     // the view-hint button
  GetTextTipLabel,    // label of the hint panel's watch-for-the-hint button
  GetAnswerTipLabel,  // label of the hint panel's watch-for-the-answer button
  CheckAnswerLabel,   // label of the hint panel's show-the-answer button
  HintHeading,        // the hint panel's heading
  AnswerOfferStatic,  // the fixed picture of the answer offer
  VideoOfferNote,     // the note under the offers
  Count
};

/// The platform's name of a device language ("ChineseSimplified", "ChineseTraditional", "Japanese",
/// "Korean", "English").
std::string PlatformLanguageName(Language language);

/// The set for a platform language name: "Chinese" and "ChineseSimplified" zw, "ChineseTraditional" ft,
/// "Japanese" rw, "Korean" hw, any other name yw. Names are compared exactly.
SpriteSet SpriteSetForLanguageName(std::string_view name);

/// The suffix of a set ("zw", "ft", "rw", "hw", "yw").
const char* SpriteSetSuffix(SpriteSet set);

/// The sprite name (in the atlas "Sprites/main/UI1") an image shows in a set, e.g. "hdts-rw".
std::string LocalizedSpriteName(LocalizedImage image, SpriteSet set);

}  // namespace lk::game
