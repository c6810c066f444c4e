/*
 * Pins how localization table text is cut into rows and cells, and how the resulting table answers
 * queries. Text goes in through ReadMultiLine or ReadFile, which build the whole table; the
 * queries then read it by column and row, both counted from 0. A loader that has read nothing
 * throws on queries, while one that has read empty text holds a table with no rows, and the tests
 * keep these two states apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/localization/lt_csv_loader.h"

namespace lk::game {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Returns a copy of the rows, since the table belongs to the local loader. The pointer is followed
// without a check because a read leaves a table behind even for empty text.
Rows Read(const std::string& text) {
  LTCSVLoader loader;
  loader.ReadMultiLine(text);
  return *loader.Table();
}

struct SyntaxCase {
  const char* name;
  std::string text;
  Rows rows;
};

TEST(LTCSVLoader, RecordAndCellSyntax) {
  // Commas and line ends split the text only outside quotes. In the two-line case the first line,
  // 1,"one, leaves its quote open, so the next line is joined to it with CR LF before the cells
  // are cut, giving 1, one CR LF two, and 3. A record that never closes yields no row, but the
  // rows before it stay.
  const std::vector<SyntaxCase> cases = {
      {"plain cells", "KEY,CN,EN\r\n1,甲,a\n", {{"KEY", "CN", "EN"}, {"1", "甲", "a"}}},
      {"CR, LF and CR LF all end a line", "a\rb\nc\r\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
      {"quoted cell keeps its comma", "1,\"x, y\",z", {{"1", "x, y", "z"}}},
      {"quoted cell over two lines joins with CR LF and the record goes on",
       "1,\"one\ntwo\",3\n4",
       {{"1", "one\r\ntwo", "3"}, {"4"}}},
      {"pairs of quotes are one quote, also at the ends", "\"\"\"a\"\"\",\"b\"\"\"", {{"\"a\"", "b\""}}},
      {"empty quoted cell", "\"\",x", {{"", "x"}}},
      {"comment line between rows", "a\n#b,c\nd", {{"a"}, {"d"}}},
      {"comment line inside a quoted cell", "1,\"x\n# gone\ny\"", {{"1", "x\r\ny"}}},
      {"empty line is a row without cells", "a\n\nb", {{"a"}, {}, {"b"}}},
      {"one trailing comma opens no cell", "a,b,", {{"a", "b"}}},
      {"two trailing commas open one empty cell", "a,b,,", {{"a", "b", ""}}},
      {"a lone comma is one empty cell", ",", {{""}}},
      {"spaces are kept", " a , b ", {{" a ", " b "}}},
      {"quotes inside an unquoted cell are kept", "a\"b\"c,d", {{"a\"b\"c", "d"}}},
      {"a record still open at the end is dropped", "a\n\"open,\nstill", {{"a"}}},
      {"a quoted cell without commas over lines", "\"x\ny\"", {{"x\r\ny"}}},
      {"text after the closing quote stays with it", "\"ab\"cd,e", {{"ab\"cd", "e"}}},
      {"no input, no rows", "", {}},
  };
  for (const SyntaxCase& c : cases) EXPECT_EQ(Read(c.text), c.rows) << c.name;
}

TEST(LTCSVLoader, CompletenessAndHelpers) {
  // The number of quotes alone does not decide completeness. "ab"" and "ab"c"d hold three each,
  // yet the first is still open, because its last two read as an escaped quote, and the second is
  // complete.
  EXPECT_TRUE(LTCSVLoader::IsRecordComplete("a,b"));
  EXPECT_FALSE(LTCSVLoader::IsRecordComplete("\"a,b"));
  EXPECT_FALSE(LTCSVLoader::IsRecordComplete("x,\"a"));
  EXPECT_TRUE(LTCSVLoader::IsRecordComplete("x,\"a\",y"));
  EXPECT_FALSE(LTCSVLoader::IsRecordComplete("\""));
  EXPECT_FALSE(LTCSVLoader::IsRecordComplete("\"ab\"\""));
  EXPECT_TRUE(LTCSVLoader::IsRecordComplete("\"ab\"c\"d"));
  EXPECT_FALSE(LTCSVLoader::IsRecordComplete("ab\"c"));

  // Matches do not overlap: "aaaa" holds "aa" at 0 and 2, not also at 1. An empty search string
  // counts as 0 matches.
  EXPECT_EQ(LTCSVLoader::containsNumber("aaaa", "aa"), 2);
  EXPECT_EQ(LTCSVLoader::containsNumber("", "a"), 0);
  EXPECT_EQ(LTCSVLoader::containsNumber("abc", ""), 0);
  EXPECT_TRUE(LTCSVLoader::isQuoteAdjacent("a\"\"b"));
  EXPECT_FALSE(LTCSVLoader::isQuoteAdjacent("\"\"\""));
  EXPECT_FALSE(LTCSVLoader::isQuoteContained(""));
  EXPECT_TRUE(LTCSVLoader::isQuoteContained("a\""));

  // The comma inside the quotes belongs to the cell; the one after the closing quote is consumed,
  // so the rest starts directly at c.
  auto [value, rest] = LTCSVLoader::readAtomString("\"a,b\",c,d");
  EXPECT_EQ(value, "a,b");
  EXPECT_EQ(rest, "c,d");
}

TEST(LTCSVLoader, RecordByRecord) {
  LTCSVLoader loader;
  EXPECT_FALSE(loader.readCSVNextRecord());
  loader.ReadMultiLine("");
  loader.ReadMultiLine("x");  // a fresh read replaces the table
  EXPECT_EQ(loader.GetRow(), 1);
  // Reading a whole text fills just the table; the state of the record-by-record reader stays
  // empty.
  EXPECT_EQ(loader.getLineContentVector(), nullptr);
  EXPECT_TRUE(loader.getVContent().empty());

  // A failed read also drops the earlier row "x": the table is then empty rather than unset, so
  // GetRow answers 0 instead of throwing.
  EXPECT_FALSE(loader.ReadFile("/nonexistent/table.txt"));
  EXPECT_EQ(loader.GetRow(), 0);
  EXPECT_TRUE(loader.ReadFile(std::string(LK_SOURCE_ASSETS) + "/Resources/LTLocalization/Localizedtest.txt"));
  // The column comes first: this is the fifth cell of the header row.
  EXPECT_EQ(loader.GetValueAt(4, 0), "KR");
}

TEST(LTCSVLoader, QueriesAndTheirErrors) {
  LTCSVLoader loader;
  // Gives the text of the LTCSVError a query throws, or an empty string if it throws nothing.
  // Other exception types pass through and fail the test.
  auto message = [&](auto&& query) -> std::string {
    try {
      query();
    } catch (const LTCSVError& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_EQ(message([&] { loader.GetRow(); }), "table尚未初始化,请检查是否成功读取");
  EXPECT_EQ(message([&] { loader.GetValueAt(0, 0); }), "table尚未初始化,请检查是否成功读取");
  loader.ReadMultiLine("");
  EXPECT_EQ(loader.GetRow(), 0);
  EXPECT_EQ(message([&] { loader.GetCol(); }), "table内容为空");
  EXPECT_EQ(message([&] { loader.GetIndexsAtRow("a", 0); }), "table内容为空");

  // Four rows with the header as row 0. The last has two cells where the header has three, which
  // the checks at the end of this test need.
  loader.ReadMultiLine("KEY,CN,EN\n1,a,b\n2,b,b\n3,c");
  EXPECT_EQ(loader.GetRow(), 4);
  EXPECT_EQ(loader.GetCol(), 3);
  EXPECT_EQ(loader.GetValueAt(2, 1), "b");
  EXPECT_EQ(message([&] { loader.GetValueAt(0, 4); }), "参数错误：row大于最大列");
  EXPECT_EQ(message([&] { loader.GetValueAt(3, 0); }), "参数错误：col大于最大行");
  EXPECT_EQ(message([&] { loader.GetFirstIndexAtCol("x", 3); }), "参数错误：col大于最大行");
  EXPECT_EQ(message([&] { loader.GetIndexsAtRow("x", 4); }), "参数错误：cow大于最大列");
  EXPECT_EQ(message([&] { loader.GetFirstIndexAtRow("x", 9); }), "参数错误：cow大于最大列");

  EXPECT_EQ(loader.GetFirstIndexAtCol("2", 0), 2);
  EXPECT_EQ(loader.GetFirstIndexAtCol("zz", 0), -1);
  // Row 2 is 2,b,b, so the matches are columns 1 and 2.
  EXPECT_EQ(loader.GetIndexsAtRow("b", 2), (std::vector<int>{1, 2}));
  EXPECT_EQ(loader.GetFirstIndexAtRow("b", 1), 2);
  // The short last row: within the header's width but past its own end.
  EXPECT_THROW(loader.GetValueAt(2, 3), std::out_of_range);
  // Column 2 passes the check against the header's width of 3, but the scan for every match goes
  // on to row 3, which has no such cell. The search for the first match stops at row 1 and never
  // gets there.
  EXPECT_THROW(loader.GetIndexsAtCol("b", 2), std::out_of_range);
  EXPECT_EQ(loader.GetFirstIndexAtCol("b", 2), 1);  // found before the short row
}

}  // namespace
}  // namespace lk::game
