/*
 * Picks one of four command indices from the text table's language and continues the flowchart
 * block there.
 */
#include "game/localization/jump_by_language.h"

#include "game/localization/lt_localization.h"

namespace lk::game {

void JumpByLanguage::OnEnter() {
  Continue(IndexFor(LTLocalization::Instance().SystemLanguage()));
}

// Both Chinese scripts share CnIndex; English, like a value outside the listed ones, leaves the
// switch and gets EnIndex. With CnIndex 3 and EnIndex 7, ChineseTraditional gives 3 and English 7.
int JumpByLanguage::IndexFor(Language language) const {
  switch (language) {
    case Language::ChineseSimplified:
    case Language::ChineseTraditional:
      return CnIndex;
    case Language::Japanese:
      return JpIndex;
    case Language::Korean:
      return KrIndex;
    case Language::English:
      break;
  }
  return EnIndex;
}

std::string JumpByLanguage::GetSummary() const {
  return "CN-" + std::to_string(CnIndex) + " EN-" + std::to_string(EnIndex) + " JP-" +
         std::to_string(JpIndex) + " KR-" + std::to_string(KrIndex);
}

void JumpByLanguage::Reflect(TypeBuilder<JumpByLanguage>& t) {
  t.Field("CnIndex", &JumpByLanguage::CnIndex)
      .Field("EnIndex", &JumpByLanguage::EnIndex)
      .Field("JpIndex", &JumpByLanguage::JpIndex)
      .Field("KrIndex", &JumpByLanguage::KrIndex);
}

}  // namespace lk::game
