/*
 * Turns CSV text into typed rows in three steps: the text is cut into lines, each line into
 * fields, and each cleaned field is parsed into an integer, a float or a string. Lines are cut
 * before quotes are considered, so a quoted field cannot span a line break. No state is kept
 * between calls, and malformed numbers become strings instead of raising errors.
 */
#include "framework/localization/CSVReader.h"

#include <cctype>
#include <charconv>

namespace QEV {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::vector<std::string> CSVReader::SplitLines(const std::string& text) {
  // One linear pass: the regular expression took seconds and a gigabyte on a
  // table of a few million lines.
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(text, start, i - start);
    // Two different break characters in a row count as one break, two equal ones as two:
    // "a\r\n\nb" gives "a", "" and "b".
    const char pair = c == '\r' ? '\n' : '\r';
    if (i + 1 < text.size() && text[i + 1] == pair) ++i;
    start = i + 1;
  }
  // The rest is added even when empty, so the result has at least one line, and a text ending in a
  // break has an empty last one, which Read skips.
  lines.emplace_back(text, start);
  return lines;
}

namespace {

CSVReader::Value Parse(std::string_view field) {
  const std::string_view text = TrimBlanks(field);
  std::string_view number = text;
  // std::from_chars does not accept a leading plus sign.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  const char* begin = number.data();
  const char* end = begin + number.size();
  // The cast matters because std::isdigit is undefined for negative char values, which bytes of
  // UTF-8 text can be.
  if (!number.empty() && (std::isdigit(static_cast<unsigned char>(number.front())) || number.front() == '-' ||
                          number.front() == '.')) {
    int32_t integer = 0;
    auto [stop, error] = std::from_chars(begin, end, integer);
    // The whole text must be used up: "12a" stays a string, "1.5" stops at the dot and goes on to
    // the float, and so does 3000000000, which does not fit an int32_t.
    if (error == std::errc{} && stop == end) return integer;
    float real = 0;
    auto [fstop, ferror] = std::from_chars(begin, end, real, std::chars_format::general);
    // Words such as "inf" are texts, not numbers.
    const bool word = number.find_first_of("iInN") != std::string_view::npos;
    if (ferror == std::errc{} && fstop == end && !word) return real;
  }
  // Strings come back untrimmed; the blanks were removed only for the number test.
  return std::string(field);
}

}  // namespace

std::vector<std::string> CSVReader::SplitFields(std::string_view line) {
  // Counting quotes from the end gives SPLIT_RE's answer in one pass; the
  // regular expression itself recurses once per character and would overflow
  // the stack on a long line.
  std::vector<size_t> cuts;
  size_t quotesAfter = 0;
  // In a,"b,c",d the comma at 7 has no quotes after it and cuts, the one at 4 has one and does
  // not, the one at 1 has two and cuts.
  for (size_t i = line.size(); i-- > 0;) {
    if (line[i] == '"') {
      ++quotesAfter;
    } else if (line[i] == ',' && quotesAfter % 2 == 0) {
      cuts.push_back(i);
    }
  }
  std::vector<std::string> fields;
  size_t start = 0;
  // The cuts were collected from right to left, so reading them backwards gives the fields in line
  // order.
  for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
    fields.emplace_back(line.substr(start, *it - start));
    start = *it + 1;
  }
  fields.emplace_back(line.substr(start));
  return fields;
}

std::vector<CSVReader::Row> CSVReader::Read(const std::string& text) {
  std::vector<Row> rows;
  const std::vector<std::string> lines = SplitLines(text);
  if (lines.size() < 2) return rows;

  const std::vector<std::string> header = SplitFields(lines[0]);
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = SplitFields(lines[i]);
    // The test sees the raw field, so a first field written as "" still counts as filled.
    if (fields.empty() || fields[0].empty()) continue;
    Row row;
    for (size_t j = 0; j < header.size() && j < fields.size(); ++j) {
      std::string value = fields[j];
      const size_t first = value.find_first_not_of('"');
      // Strips every quote at both ends, not just one pair, and leaves inner ones. A quoted "12"
      // therefore parses as a number.
      value = first == std::string::npos ? std::string() : value.substr(first, value.find_last_not_of('"') - first + 1);
      std::erase(value, '\\');
      // Column names are used exactly as split, quotes included; when two columns share a name,
      // the later one wins.
      row[header[j]] = Parse(value);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string CSVReader::ToText(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* integer = std::get_if<int32_t>(&value)) return std::to_string(*integer);
  char buffer[32];
  // Without a format, std::to_chars writes the shortest text that reads back as the same float, so
  // a field 1.50 comes out as 1.5.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
  return error == std::errc{} ? std::string(buffer, end) : std::string();
}

}  // namespace QEV
