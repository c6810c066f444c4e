#pragma once
// Checks of the text table for the level linter: the shape of the table and the hint keys levels use.
#include <string>
#include <vector>

namespace lk::game {

/// A key some data looks up in the text table, with where it comes from (for the message).
struct TextKeyUse {
  std::string key;
  std::string source;  // e.g. "Jsons/TextTip: level 3"
};

/// The language columns every key a level uses must fill.
inline const std::vector<std::string>& RequiredLanguageColumns() {
  static const std::vector<std::string> kColumns = {"CN", "EN", "JP", "KR"};
  return kColumns;
}

/// Problems of a table's text: a missing required language column, a row without a cell for every
/// column, a repeated key, and a used key that is missing or empty in a required column.
std::vector<std::string> CheckTextTable(const std::string& tableText, const std::vector<TextKeyUse>& uses);

/// The rows the table reader makes of the text, as a JSON array of arrays of strings.
std::string TableRowsJson(const std::string& tableText);

/// The keys of a hint list's text (a JSON array of {"Id", "Level", ...}): "t" + Id for text hints, Id for
/// answer hints. Bad entries are reported in problems.
std::vector<TextKeyUse> HintListKeys(const std::string& listPath, const std::string& listText, bool textHints,
                                     std::vector<int>* levels, std::vector<std::string>* problems);

}  // namespace lk::game
