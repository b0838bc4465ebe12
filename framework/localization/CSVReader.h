#pragma once
// Reads a CSV text into rows: the first line names the columns, each further
// line is a row from column name to value (an integer, a float or a string).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace QEV {

class CSVReader {
 public:
  CSVReader() = delete;

  // Line breaks.
  static constexpr const char* LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
  // A comma outside double-quoted fields: an even number of double quotes
  // follows it up to the end of the line.
  static constexpr const char* SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";

  using Value = std::variant<int32_t, float, std::string>;
  using Row = std::map<std::string, Value>;

  // Fewer than two lines give no rows. Lines whose first field is empty are
  // skipped; a line with fewer fields than columns holds only the fields it has.
  static std::vector<Row> Read(const std::string& text);

  // The pieces between line breaks, empty ones kept; a break is what
  // LINE_SPLIT_RE matches, tried in its order.
  static std::vector<std::string> SplitLines(const std::string& text);
  // The fields of one line, split where SPLIT_RE matches.
  static std::vector<std::string> SplitFields(std::string_view line);
  // A value in its own text form (a field 007 reads back as 7).
  static std::string ToText(const Value& value);
};

}  // namespace QEV
