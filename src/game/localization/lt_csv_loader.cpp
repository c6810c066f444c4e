/*
 * Parses comma-separated text with quoted cells into a table of rows and answers lookups on it.
 * Loading sets the input, then joins lines until a scan finds the record's quotes closed, and cuts
 * the record into cells from left to right. Bulk loading and reading one record at a time share
 * the input and the row buffer, so a bulk load leaves the input used up. Lookups need a load first
 * and throw on a missing or empty table, except that the row count of an empty table is 0.
 */
#include "game/localization/lt_csv_loader.h"

#include <algorithm>

#include "engine/platform/text_file.h"

namespace lk::game {
namespace {

constexpr char kQuote = '"';

// The search goes once from left to right and does not look again at text joined by a removal:
// three quotes less their pairs leave one. An empty what would never advance.
std::string RemoveAll(const std::string& text, const std::string& what) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (true) {
    size_t hit = text.find(what, pos);
    if (hit == std::string::npos) break;
    out.append(text, pos, hit - pos);
    pos = hit + what.size();
  }
  out.append(text, pos, std::string::npos);
  return out;
}

bool StartsWithQuote(const std::string& text) {
  return !text.empty() && text.front() == kQuote;
}

// True when the quotes of text (from index from) are all pairs of adjacent quotes, read from the left.
bool OnlyQuotePairs(std::string_view text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] != kQuote) continue;
    if (i + 1 < text.size() && text[i + 1] == kQuote) {
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

// A quoted cell's value: the opening quote and the closing quote removed, each "" read as one quote.
std::string UnquoteCell(const std::string& raw) {
  // The caller has checked that raw begins with a quote, so there is a character to drop.
  std::string inner = raw.substr(1);
  if (!inner.empty() && inner.back() == kQuote) inner.pop_back();
  std::string out;
  out.reserve(inner.size());
  for (size_t i = 0; i < inner.size(); ++i) {
    out.push_back(inner[i]);
    // Skips the second quote of a pair: "say ""hi""" becomes say "hi".
    if (inner[i] == kQuote && i + 1 < inner.size() && inner[i + 1] == kQuote) ++i;
  }
  return out;
}

}  // namespace

std::optional<std::string> LTCSVLoader::LineReader::ReadLine() {
  // A break at the very end opens no further line: "a\n" gives one line, "a\n\n" gives "a" and an
  // empty one.
  if (pos >= text.size()) return std::nullopt;
  size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string::npos) end = text.size();
  std::string line = text.substr(pos, end - pos);
  pos = end;
  if (pos < text.size() && text[pos] == '\r') {
    ++pos;
    // CR LF counts as one break, otherwise each such line would be followed by an empty one.
    if (pos < text.size() && text[pos] == '\n') ++pos;
  } else if (pos < text.size()) {
    ++pos;
  }
  return line;
}

void LTCSVLoader::ReadMultiLine(const std::string& str) {
  inStream = LineReader{str, 0};
  ReadAll();
}

bool LTCSVLoader::ReadFile(const std::string& fileName) {
  std::optional<std::string> bytes = ReadFileBytes(fileName);
  if (!bytes) {
    inStream.reset();
    // A failed read leaves an empty table, not an unset one, so GetRow gives 0 afterwards and the
    // cell lookups report an empty table.
    table = std::vector<Row>{};
    return false;
  }
  inStream = LineReader{std::move(*bytes), 0};
  ReadAll();
  return true;
}

void LTCSVLoader::ReadAll() {
  table = std::vector<Row>{};
  while (readCSVNextRecord()) table->push_back(*vContent);
}

bool LTCSVLoader::readCSVNextRecord() {
  if (!inStream) return false;
  if (vContent) {
    vContent->clear();
  } else {
    vContent.emplace();
  }
  std::string record;
  RecordScan scan;
  while (true) {
    std::optional<std::string> line = inStream->ReadLine();
    if (!line) {
      // The input ended, possibly inside a record that never closed: that record is dropped.
      vContent.reset();
      return false;
    }
    // The test runs on each line read, so a continuation line that starts with # is left out of
    // its record too.
    if (!line->empty() && line->front() == '#') continue;
    // A break inside a quoted cell becomes CR LF whichever break the input had.
    if (scan.started) record += "\r\n";
    record += *line;
    scan.Add(*line);
    if (scan.Complete()) break;
  }
  for (size_t pos = 0; pos < record.size();) {
    std::string value;
    // ReadAtom consumes at least one character of a non-empty rest, so the loop ends. "a,,b" gives
    // a, an empty cell and b; an empty record gives a row without cells.
    pos += ReadAtom(std::string_view(record).substr(pos), &value);
    vContent->push_back(std::move(value));
  }
  return true;
}

// Folds one more line into the scan, so a long record is not searched again from its start for
// each line added.
void LTCSVLoader::RecordScan::Add(const std::string& line) {
  const bool first = !started;
  started = true;
  // Removing "" and then "," works within one line: the CR LF between lines can be part of neither.
  std::string pairsGone = RemoveAll(line, "\"\"");
  size_t last = pairsGone.rfind(kQuote);
  // Holds the state of the record's last quote so far; a line without a quote left keeps the
  // earlier finding. Only the first line can give AtStart, as index 0 of a later line is not the
  // record's start.
  if (last != std::string::npos) afterPairs = (first && last == 0) ? Last::AtStart : Last::Other;
  std::string bothGone = RemoveAll(pairsGone, "\",\"");
  last = bothGone.rfind(kQuote);
  if (last != std::string::npos) {
    if (first && last == 0) {
      afterBoth = Last::AtStart;
    } else if (last > 0 && bothGone[last - 1] == ',') {
      afterBoth = Last::AfterComma;
    } else {
      afterBoth = Last::Other;
    }
  }
  hasComma = hasComma || line.find(',') != std::string::npos;
  quotes += static_cast<size_t>(containsNumber(line, "\""));
  if (first) {
    beginsWithQuote = StartsWithQuote(line);
    loneQuote = line == "\"";
    tailOnlyPairs = OnlyQuotePairs(line, 1);
  } else {
    loneQuote = false;
    tailOnlyPairs = tailOnlyPairs && OnlyQuotePairs(line, 0);
  }
}

bool LTCSVLoader::RecordScan::Complete() const {
  // With a comma, the last quote left decides. In "a","b the removal of "," leaves "ab, whose only
  // quote is at the start, so the last cell is open. In a,"b the quote follows a comma: open as
  // well. "a","b" leaves "ab", which is closed.
  if (hasComma) {
    if (afterPairs == Last::None) return true;
    if (afterPairs == Last::AtStart) return false;
    if (afterBoth == Last::None) return true;
    return afterBoth != Last::AtStart && afterBoth != Last::AfterComma;
  }
  // Without a comma the record is one cell, and an even count of quotes closes it. "a"" has three,
  // all paired after the first, so it stays open for the next line.
  if (quotes % 2 == 0) return true;
  return beginsWithQuote && !loneQuote && !tailOnlyPairs;
}

bool LTCSVLoader::IsRecordComplete(const std::string& record) {
  RecordScan scan;
  scan.Add(record);
  return scan.Complete();
}

std::pair<std::string, std::string> LTCSVLoader::readAtomString(const std::string& lineStr) {
  std::string value;
  size_t used = ReadAtom(lineStr, &value);
  return {std::move(value), lineStr.substr(used)};
}

// Reads one cell and returns the characters used, its comma included. For "a,b",c the first piece
// "a is still open, the piece ,b" closes it, the value is a,b and 6 characters are used.
size_t LTCSVLoader::ReadAtom(std::string_view line, std::string* value) {
  // The candidate grows piece by piece (a piece ends at the next comma), never past the record.
  size_t end = std::min(line.find(','), line.size());
  std::string candidate(line.substr(0, end));
  // Quotes count only when the cell begins with one; a cell such as a"b is kept as it stands.
  if (!isQuoteContained(candidate) || !StartsWithQuote(candidate)) {
    *value = candidate;
  } else {
    // Quotes after the opening one that are all in pairs mean the cell has not closed yet; a later piece
    // begins with the comma, so the pairs already seen stay pairs as the candidate grows.
    bool open = OnlyQuotePairs(candidate, 1);
    while (open && end < line.size()) {
      // end stands on a comma here, so the search for the next one starts behind it.
      size_t next = std::min(line.find(',', end + 1), line.size());
      std::string piece(line.substr(end, next - end));
      candidate += piece;
      open = OnlyQuotePairs(piece, 0);
      end = next;
    }
    *value = UnquoteCell(candidate);
  }
  // The separating comma belongs to neither cell; a comma that ends the record opens no further cell.
  size_t used = candidate.size();
  if (used < line.size() && line[used] == ',') ++used;
  return used;
}

const LTCSVLoader::Row* LTCSVLoader::getLineContentVector() {
  if (!readCSVNextRecord()) return nullptr;
  // Points into the shared row buffer, which the next read clears or drops; copy a row that must
  // last.
  return &*vContent;
}

const LTCSVLoader::Row& LTCSVLoader::getVContent() const {
  static const Row kNone;
  return vContent ? *vContent : kNone;
}

int LTCSVLoader::containsNumber(const std::string& parentStr, const std::string& parameter) {
  if (parentStr.empty() || parameter.empty()) return 0;
  int count = 0;
  // Steps over the whole match, so matches do not overlap: two quotes are found once in a run of
  // three.
  for (size_t pos = parentStr.find(parameter); pos != std::string::npos;
       pos = parentStr.find(parameter, pos + parameter.size()))
    ++count;
  return count;
}

// Also true for a text with no quotes at all.
bool LTCSVLoader::isQuoteAdjacent(const std::string& p_String) {
  return RemoveAll(p_String, "\"\"").find(kQuote) == std::string::npos;
}

bool LTCSVLoader::isQuoteContained(const std::string& p_String) {
  return !p_String.empty() && p_String.find(kQuote) != std::string::npos;
}

const std::vector<LTCSVLoader::Row>& LTCSVLoader::CheckedTable() const {
  // Unset is tested before empty, and callers may then use the first row without a check.
  if (!table) throw LTCSVError("table尚未初始化,请检查是否成功读取");
  if (table->empty()) throw LTCSVError("table内容为空");
  return *table;
}

const std::string& LTCSVLoader::Cell(int col, int row) const {
  const std::vector<Row>& rows = *table;
  // Callers have already passed CheckedTable. Rows may differ in length, so the column is checked
  // against its own row; negative indices, which the callers' upper-bound checks let through, end
  // here as well.
  if (row < 0 || col < 0 || static_cast<size_t>(row) >= rows.size() ||
      static_cast<size_t>(col) >= rows[row].size()) {
    throw std::out_of_range("row " + std::to_string(row) + " has no cell " + std::to_string(col));
  }
  return rows[row][col];
}

int LTCSVLoader::GetRow() const {
  if (!table) throw LTCSVError("table尚未初始化,请检查是否成功读取");
  return static_cast<int>(table->size());
}

int LTCSVLoader::GetCol() const {
  // The first row sets the width for the whole table.
  return static_cast<int>(CheckedTable().front().size());
}

std::string LTCSVLoader::GetValueAt(int col, int row) const {
  const std::vector<Row>& rows = CheckedTable();
  if (row >= static_cast<int>(rows.size())) throw LTCSVError("参数错误：row大于最大列");
  if (col >= GetCol()) throw LTCSVError("参数错误：col大于最大行");
  return Cell(col, row);
}

int LTCSVLoader::GetFirstIndexAtCol(const std::string& str, int col) const {
  const std::vector<Row>& rows = CheckedTable();
  if (col >= GetCol()) throw LTCSVError("参数错误：col大于最大行");
  // A row too short for col throws when the search reaches it, but a match in an earlier row
  // returns first.
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    if (Cell(col, r) == str) return r;
  return -1;
}

int LTCSVLoader::GetFirstIndexAtRow(const std::string& str, int row) const {
  const std::vector<Row>& rows = CheckedTable();
  if (row >= static_cast<int>(rows.size())) throw LTCSVError("参数错误：cow大于最大列");
  for (int c = 0; c < GetCol(); ++c)
    if (Cell(c, row) == str) return c;
  return -1;
}

std::vector<int> LTCSVLoader::GetIndexsAtCol(const std::string& str, int col) const {
  const std::vector<Row>& rows = CheckedTable();
  if (col >= GetCol()) throw LTCSVError("参数错误：col大于最大行");
  std::vector<int> hits;
  // Visits all rows, so one row too short for col makes the whole call throw.
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    if (Cell(col, r) == str) hits.push_back(r);
  return hits;
}

std::vector<int> LTCSVLoader::GetIndexsAtRow(const std::string& str, int row) const {
  const std::vector<Row>& rows = CheckedTable();
  if (row >= static_cast<int>(rows.size())) throw LTCSVError("参数错误：cow大于最大列");
  std::vector<int> hits;
  // Searches as far as the first row is wide: cells beyond that are not looked at, and a shorter
  // row throws.
  for (int c = 0; c < GetCol(); ++c)
    if (Cell(c, row) == str) hits.push_back(c);
  return hits;
}

}  // namespace lk::game
