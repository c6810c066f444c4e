/*
 * Checks table text and hint lists, gathering findings as messages instead of stopping at the
 * first. CheckTextTable cuts the text with the same CSV reader the game uses, indexes header
 * columns and row keys, then resolves each key use through both indexes. HintListKeys produces
 * such key uses from a hint list's JSON, while TableRowsJson shows how the reader split a table.
 */
#include "game/localization/text_table_check.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "game/localization/lt_csv_loader.h"

namespace lk::game {
namespace {

using Json = nlohmann::json;

std::string RowName(const LTCSVLoader::Row& row, size_t index) {
  // Header row 0 is the first table row; the message counts rows as an author reads them.
  std::string name = "row " + std::to_string(index);
  if (!row.empty()) name += " (key \"" + row[0] + "\")";
  return name;
}

}  // namespace

std::vector<std::string> CheckTextTable(const std::string& tableText, const std::vector<TextKeyUse>& uses) {
  std::vector<std::string> problems;
  LTCSVLoader loader;
  loader.ReadMultiLine(tableText);
  // Takes the rows directly because the loader's queries throw on an empty table, which is to be
  // reported as a problem here. The reference is valid only while loader lives.
  const std::vector<LTCSVLoader::Row>& rows = *loader.Table();
  if (rows.empty()) {
    problems.push_back("the table has no header row");
    return problems;
  }
  const LTCSVLoader::Row& header = rows.front();
  std::map<std::string, size_t> columnOf;
  // Column 0 holds the keys, so languages start at 1. If a header cell repeats, emplace keeps the
  // first column.
  for (size_t c = 1; c < header.size(); ++c) columnOf.emplace(header[c], c);
  for (const std::string& lang : RequiredLanguageColumns())
    if (!columnOf.count(lang)) problems.push_back("the header has no \"" + lang + "\" column");

  std::map<std::string, size_t> rowOf;
  for (size_t r = 1; r < rows.size(); ++r) {
    const LTCSVLoader::Row& row = rows[r];
    // A row of the wrong width is reported but still indexed, so its key does not also show up as
    // missing.
    if (row.size() != header.size()) {
      problems.push_back(RowName(row, r) + " has " + std::to_string(row.size()) + " cells, the header " +
                         std::to_string(header.size()));
    }
    if (row.empty()) continue;
    // The first row with a key stays in the map: with the same key in rows 2, 5 and 7, both 5 and
    // 7 are reported as repeating row 2.
    auto [it, fresh] = rowOf.emplace(row[0], r);
    if (!fresh) problems.push_back(RowName(row, r) + " repeats the key of row " + std::to_string(it->second));
  }

  for (const TextKeyUse& use : uses) {
    auto row = rowOf.find(use.key);
    if (row == rowOf.end()) {
      problems.push_back(use.source + " uses the key \"" + use.key + "\", which the table lacks");
      continue;
    }
    const LTCSVLoader::Row& cells = rows[row->second];
    for (const std::string& lang : RequiredLanguageColumns()) {
      auto col = columnOf.find(lang);
      // The header check has already reported this column once; skipping it avoids a message for
      // every key.
      if (col == columnOf.end()) continue;
      // The size test comes first because a short row may end before this column.
      if (col->second >= cells.size() || cells[col->second].empty())
        problems.push_back(use.source + ": the key \"" + use.key + "\" has no " + lang + " text");
    }
  }
  return problems;
}

std::string TableRowsJson(const std::string& tableText) {
  LTCSVLoader loader;
  loader.ReadMultiLine(tableText);
  // One row a line; bytes that are not UTF-8 show as U+FFFD instead of stopping the dump.
  std::string out = "[";
  const std::vector<LTCSVLoader::Row>& rows = *loader.Table();
  for (size_t r = 0; r < rows.size(); ++r) {
    out += r == 0 ? "\n" : ",\n";
    out += Json(rows[r]).dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  out += rows.empty() ? "]" : "\n]";
  return out;
}

std::vector<TextKeyUse> HintListKeys(const std::string& listPath, const std::string& listText, bool textHints,
                                     std::vector<int>* levels, std::vector<std::string>* problems) {
  std::vector<TextKeyUse> uses;
  // With exceptions off, malformed text gives a discarded value, which is not an array, so syntax
  // errors and wrong shapes share the message below.
  Json list = Json::parse(listText, nullptr, false);
  if (!list.is_array()) {
    problems->push_back(listPath + ": not a JSON array of hints");
    return uses;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& hint = list[i];
    // The order matters: operator[] on a const JSON object requires the key to exist, so contains
    // is asked first.
    if (!hint.is_object() || !hint.contains("Id") || !hint["Id"].is_number_integer()) {
      problems->push_back(listPath + ": entry " + std::to_string(i) + " has no integer \"Id\"");
      continue;
    }
    const long long id = hint["Id"].get<long long>();
    const bool hasLevel = hint.contains("Level") && hint["Level"].is_number_integer();
    const int level = hasLevel ? hint["Level"].get<int>() : 0;
    // Pushed together with each accepted use and not for skipped entries, so levels that starts
    // empty lines up with the returned list. It may be null; problems may not.
    if (levels) levels->push_back(level);
    // Id 12 gives "t12" for a text hint and "12" for an answer hint.
    std::string key = (textHints ? "t" : "") + std::to_string(id);
    uses.push_back({key, listPath + ": level " + std::to_string(level) + ", hint " + std::to_string(id)});
  }
  return uses;
}

}  // namespace lk::game
