#pragma once
// A flowchart command that lets a level's script branch by the language the text table was loaded for.
#include <string>

#include "engine/platform/device.h"
#include "flow/command.h"

namespace lk::game {

class JumpByLanguage : public Command {
 public:
  int CnIndex = 0;  // 中文时跳到指定索引
  int EnIndex = 0;  // 英文时跳到指定索引
  int JpIndex = 0;  // 日文时跳到指定索引
  int KrIndex = 0;  // 韩文时跳到指定索引

  /// Continues the block at the command index of the text table's language (loading the table first).
  void OnEnter() override;
  /// "CN-{CnIndex} EN-{EnIndex} JP-{JpIndex} KR-{KrIndex}".
  std::string GetSummary() const override;
  /// The index this command continues at for a language.
  int IndexFor(Language language) const;

  static void Reflect(TypeBuilder<JumpByLanguage>& t);
};

}  // namespace lk::game
