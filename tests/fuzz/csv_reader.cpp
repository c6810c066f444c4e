// Feeds arbitrary text to the text table reader: it must read it, answer queries or throw its own errors,
// and decide record ends exactly as the rules say (checked against the rules written out plainly here).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/localization/lt_csv_loader.h"

namespace {

using lk::game::LTCSVLoader;

std::string RemoveAll(std::string text, const std::string& what) {
  std::string out;
  size_t pos = 0;
  for (size_t hit; (hit = text.find(what, pos)) != std::string::npos; pos = hit + what.size())
    out.append(text, pos, hit - pos);
  return out.append(text, pos, std::string::npos);
}

// The completeness rule applied to the whole record text at once.
bool PlainRuleComplete(const std::string& s) {
  if (s.find(',') != std::string::npos) {
    std::string t = RemoveAll(s, "\"\"");
    size_t last = t.rfind('"');
    if (last == std::string::npos) return true;
    if (last == 0) return false;
    t = RemoveAll(t, "\",\"");
    last = t.rfind('"');
    if (last == std::string::npos) return true;
    return !(last == 0 || t[last - 1] == ',');
  }
  int quotes = LTCSVLoader::containsNumber(s, "\"");
  if (quotes % 2 == 0) return true;
  if (s.empty() || s[0] != '"' || s == "\"" || LTCSVLoader::isQuoteAdjacent(s.substr(1))) return false;
  return true;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size() && lines.size() < 64) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == '\r')
      ++pos, pos += (pos < text.size() && text[pos] == '\n');
    else if (pos < text.size())
      ++pos;
  }
  return lines;
}

void Query(const LTCSVLoader& loader) {
  try {
    const int rows = loader.GetRow();
    const int cols = rows > 0 ? loader.GetCol() : 0;
    for (int r = 0; r < rows && r < 32; ++r)
      for (int c = 0; c < cols && c < 32; ++c) (void)loader.GetValueAt(c, r);
    if (rows > 0) {
      (void)loader.GetIndexsAtRow("KEY", 0);
      (void)loader.GetFirstIndexAtCol("t1", 0);
    }
  } catch (const std::exception&) {
    // The reader's own errors (an empty table, a short row) are the expected answer to bad tables.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  LTCSVLoader loader;
  loader.ReadMultiLine(text);
  Query(loader);

  // Record ends: the line-by-line scan agrees with the rule applied to the joined text.
  LTCSVLoader::RecordScan scan;
  std::string record;
  for (const std::string& line : Lines(text)) {
    if (scan.started) record += "\r\n";
    record += line;
    scan.Add(line);
    if (scan.Complete() != PlainRuleComplete(record)) std::abort();
  }
  return 0;
}
