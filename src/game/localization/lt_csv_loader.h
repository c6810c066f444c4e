#pragma once
// The reader of the comma-separated text table: records that may span lines inside quoted cells,
// "#" comment lines, and indexed access to the cells. Queries on a missing or empty table throw
// LTCSVError; the text table's loader catches it, so nothing escapes into the frame loop.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lk::game {

/// What the reader throws: a message naming the bad query.
class LTCSVError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LTCSVLoader {
 public:
  using Row = std::vector<std::string>;

  /// Reads every record of the text into a new table.
  void ReadMultiLine(const std::string& str);
  /// Reads every record of the named file into a new table; false (empty table) when it cannot be read.
  bool ReadFile(const std::string& fileName);

  /// Reads the next record into the current cells; false at the end of input (the cells are then none).
  bool readCSVNextRecord();
  /// Splits off the first cell of a record: its value and the rest after the separating comma.
  static std::pair<std::string, std::string> readAtomString(const std::string& lineStr);
  /// Reads the next record and returns its cells, or none at the end of input.
  const Row* getLineContentVector();
  /// The cells of the record read last (empty when none).
  const Row& getVContent() const;

  /// Non-overlapping occurrences of parameter in parentStr from the left; 0 when either is empty.
  static int containsNumber(const std::string& parentStr, const std::string& parameter);
  /// True when no quote is left after removing every pair of adjacent quotes.
  static bool isQuoteAdjacent(const std::string& p_String);
  /// True when the text is non-empty and contains a quote.
  static bool isQuoteContained(const std::string& p_String);
  /// True when the gathered record text is a whole record (a quoted cell is not left open).
  static bool IsRecordComplete(const std::string& record);

  /// The completeness rule's state for a record's text, fed line by line so a long record is scanned once.
  struct RecordScan {
    enum class Last { None, AtStart, AfterComma, Other };
    bool started = false;
    bool hasComma = false;
    bool beginsWithQuote = false;
    bool loneQuote = false;
    bool tailOnlyPairs = true;  // every quote after the first character is one of a pair of adjacent quotes
    size_t quotes = 0;
    Last afterPairs = Last::None;  // the last quote left once every "" is removed
    Last afterBoth = Last::None;   // the last quote left once every "" and then every "," is removed
    /// Adds the next line of the record (the CR LF before it is implied).
    void Add(const std::string& line);
    /// True when the lines so far make a whole record.
    bool Complete() const;
  };

  /// Number of rows, header included.
  int GetRow() const;
  /// Number of cells in the header row.
  int GetCol() const;
  /// The cell at column col of row row.
  std::string GetValueAt(int col, int row) const;
  /// First row whose cell in column col equals str, or -1.
  int GetFirstIndexAtCol(const std::string& str, int col) const;
  /// First column (over the header's width) whose cell in row row equals str, or -1.
  int GetFirstIndexAtRow(const std::string& str, int row) const;
  /// Every row whose cell in column col equals str, ascending.
  std::vector<int> GetIndexsAtCol(const std::string& str, int col) const;
  /// Every column whose cell in row row equals str, ascending.
  std::vector<int> GetIndexsAtRow(const std::string& str, int row) const;

  /// The rows read, or none before a read.
  const std::optional<std::vector<Row>>& Table() const { return table; }

 private:
  // A line source: lines end at CR, LF or CR LF; none at the end of the text.
  struct LineReader {
    std::string text;
    size_t pos = 0;
    std::optional<std::string> ReadLine();
  };

  // Splits off the first cell of line into value; returns how much of line it used, separator included.
  static size_t ReadAtom(std::string_view line, std::string* value);
  void ReadAll();
  const std::vector<Row>& CheckedTable() const;
  const std::string& Cell(int col, int row) const;

  std::optional<LineReader> inStream;
  std::optional<Row> vContent;
  std::optional<std::vector<Row>> table;
};

}  // namespace lk::game
