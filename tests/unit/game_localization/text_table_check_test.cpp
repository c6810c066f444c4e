/*
 * Exercises the checks that compare the text table with the keys used by hint lists. HintListKeys
 * turns a JSON hint list into key uses, CheckTextTable reports table faults and keys without text,
 * and TableRowsJson prints the parsed rows. Problems are returned as text in a fixed order, so the
 * tests compare whole lists.
 */
#include "game/localization/text_table_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lk::game {
namespace {

TEST(TextTableCheck, ReportsShapeAndHintKeyProblems) {
  const std::vector<TextKeyUse> uses = {{"t1", "TextTip: level 1"}, {"101", "AnswerTip: level 1"}};
  const struct {
    const char* name;
    std::string table;
    // Expected in this order: header, rows, then key uses. Rows are numbered from the header as 0,
    // and an empty line counts as one. For a repeated key the first row supplies the texts: the
    // second 101 row has a KR text, yet 101 is reported without one. A missing header ends the
    // check, so no key uses are reported.
    std::vector<std::string> problems;
  } cases[] = {
      {"a good table", "KEY,CN,EN,JP,KR\nt1,a,b,c,d\n101,\"e, f\",g,h,i\n", {}},
      {"a missing column and key",
       "KEY,CN,EN,JP\nt1,a,b,c\n",
       {"the header has no \"KR\" column", "AnswerTip: level 1 uses the key \"101\", which the table lacks"}},
      {"a short row, an empty text, a repeated key",
       "KEY,CN,EN,JP,KR\nt1,a,,c,d\n101,e,f,g\n101,e,f,g,h\n",
       {"row 2 (key \"101\") has 4 cells, the header 5", "row 3 (key \"101\") repeats the key of row 2",
        "TextTip: level 1: the key \"t1\" has no EN text",
        "AnswerTip: level 1: the key \"101\" has no KR text"}},
      {"an empty line is a row without cells",
       "KEY,CN,EN,JP,KR\nt1,a,b,c,d\n\n101,e,f,g,h\n",
       {"row 2 has 0 cells, the header 5"}},
      {"no header", "", {"the table has no header row"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckTextTable(c.table, uses), c.problems) << c.name;
}

TEST(TextTableCheck, HintListKeys) {
  std::vector<int> levels;
  std::vector<std::string> problems;
  // The true argument asks for text-tip keys, which put a t before the Id: 3 becomes t3. Entry 1,
  // counted from 0, has no Id and is skipped, so its level 4 is missing from levels too.
  auto text = HintListKeys("Jsons/TextTip", R"([{"Id":3,"Level":3},{"Level":4},{"Id":5,"Level":5}])", true,
                           &levels, &problems);
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0].key, "t3");
  EXPECT_EQ(text[1].source, "Jsons/TextTip: level 5, hint 5");
  EXPECT_EQ(levels, (std::vector<int>{3, 5}));
  EXPECT_EQ(problems, (std::vector<std::string>{"Jsons/TextTip: entry 1 has no integer \"Id\""}));
  // Answer keys are the bare Id. The null pointer means that the levels are not wanted.
  auto answers = HintListKeys("Jsons/AnswerTip", R"([{"Id":302,"Level":3}])", false, nullptr, &problems);
  EXPECT_EQ(answers.at(0).key, "302");
  HintListKeys("Jsons/AnswerTip", "{}", false, nullptr, &problems);
  EXPECT_EQ(problems.back(), "Jsons/AnswerTip: not a JSON array of hints");
}

TEST(TextTableCheck, RowsAsJson) {
  // The comment line yields no row, the doubled quotes become one, and the line break in the cell
  // becomes CR LF. The blank line at the end is an empty row.
  EXPECT_EQ(TableRowsJson("KEY,EN\n# note\nt1,\"a, \"\"b\"\"\nc\"\n\n"),
            "[\n[\"KEY\",\"EN\"],\n[\"t1\",\"a, \\\"b\\\"\\r\\nc\"],\n[]\n]");
  EXPECT_EQ(TableRowsJson(""), "[]");
  // The byte 0xff is not valid UTF-8, so it is replaced by U+FFFD to keep the JSON well formed.
  EXPECT_EQ(TableRowsJson("\xff"), "[\n[\"\xEF\xBF\xBD\"]\n]");
}

}  // namespace
}  // namespace lk::game
