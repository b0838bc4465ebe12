/*
 * Checks how text tables in JSON, XML and CSV become a list of key and text pairs, and which
 * inputs are refused. Most tests go through Parse, which calls TryParse and returns null on
 * refusal. The CSV tests also call the reader's row and line splitting directly. Tables keep the
 * order of the file and are searched by exact key. Input over the size cap, nested too deep or
 * carrying a DOCTYPE must be refused with a logged reason.
 */
#include "framework/localization/LocalizationText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/localization/CSVReader.h"
#include "framework/localization/TextTableReaders.h"

namespace QEV {
namespace {

using engine::LogCapture;

// Returns null when the content is refused. It also checks in each call that TryParse sets the
// table exactly when it answers true, so callers only need to test the pointer. The language
// matters for CSV, where it selects the column.
std::shared_ptr<LocalizationText> Parse(const std::string& content, TextFormat format,
                                        const std::string& lang = "Russian") {
  std::shared_ptr<LocalizationText> table;
  const bool parsed = LocalizationText::TryParse(content, format, table, lang);
  EXPECT_EQ(parsed, table != nullptr);
  return table;
}

TEST(TextTable, JsonAndXmlTablesInFileOrderFirstKeyWins) {
  // The fields "version" and "note" are unknown to the table and must not make it fail.
  const std::string json = R"({"version": 3, "data": [
      {"key": "play", "text": "Play", "note": "ignored"},
      {"key": "play", "text": "Again"},
      {"key": "quit_dialogue", "text": "Quit?"}]})";
  const std::string xml = R"(<?xml version="1.0" encoding="utf-8"?>
      <LocalizationText xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
        <data>
          <String key="play" text="Play" />
          <String key="play" text="Again" />
          <String key="quit_dialogue" text="Quit?" />
        </data>
      </LocalizationText>)";
  // Each document is read under both the single-root and the several-root format, with the same
  // result expected.
  for (const auto& [content, format] : {std::pair{json, TextFormat::JsonSingleRoot},
                                        std::pair{json, TextFormat::JsonSeveralRoot},
                                        std::pair{xml, TextFormat::XmlSingleRoot},
                                        std::pair{xml, TextFormat::XmlSeveralRoot}}) {
    const auto table = Parse(content, format);
    ASSERT_TRUE(table) << EnumToString(format);
    // The repeated "play" stays in the list, so there are three entries for two keys. Get returns
    // the first match, "Play", and not "Again".
    ASSERT_EQ(table->data.size(), 3u);
    EXPECT_EQ(table->Get("play", ""), "Play") << EnumToString(format);
    EXPECT_EQ(table->Get("quit_dialogue", ""), "Quit?");
    EXPECT_EQ(table->Get("Play", "def"), "def");  // keys are case-sensitive
  }
}

TEST(TextTable, EntriesWithoutATextReadAsEmpty) {
  LogCapture log;
  const auto xml = Parse(R"(<LocalizationText><data><String key="play"/></data></LocalizationText>)",
                         TextFormat::XmlSingleRoot);
  const auto json = Parse(R"({"data": [{"key": "play"}, {"key": "quit", "text": null}]})", TextFormat::JsonSingleRoot);
  ASSERT_TRUE(xml && json);
  // The default is for keys that are absent. A key that exists with no text, or with a null one,
  // gives an empty string instead of "def".
  EXPECT_EQ(xml->Get("play", "def"), "");
  EXPECT_EQ(json->Get("play", "def"), "");
  EXPECT_EQ(json->Get("quit", "def"), "");
  EXPECT_TRUE(log.Problems().empty());
}

TEST(TextTable, TextsThatAreNoTableAnswerFalse) {
  struct Case {
    const char* name;
    std::string content;
    TextFormat format;
  };
  // The CSV cases rely on Parse asking for Russian: a header without that column, or one whose key
  // column isn't spelled "Keys", gives no table, and neither does a header with no rows below it.
  // In the last two cases the format alone differs from a readable JSON call.
  const std::vector<Case> cases = {
      {"truncated JSON", R"({"data": [{"key": "play", "te)", TextFormat::JsonSingleRoot},
      {"an HTML page", "<!DOCTYPE html><html><body>502 Bad Gateway</body></html>", TextFormat::JsonSingleRoot},
      {"JSON without data", R"({"entries": []})", TextFormat::JsonSingleRoot},
      {"data that is no array", R"({"data": {"key": "play"}})", TextFormat::JsonSeveralRoot},
      {"a text that is no text", R"({"data": [{"key": "play", "text": 5}]})", TextFormat::JsonSingleRoot},
      {"a JSON array", R"([{"key": "play", "text": "Play"}])", TextFormat::JsonSingleRoot},
      {"truncated XML", R"(<LocalizationText><data><String key="play" te)", TextFormat::XmlSingleRoot},
      {"an HTML page as XML", "<html><body>502 Bad Gateway</body></html>", TextFormat::XmlSingleRoot},
      {"XML without data", "<LocalizationText></LocalizationText>", TextFormat::XmlSeveralRoot},
      {"CSV of one line", "Keys,English,Russian", TextFormat::Obsolete},
      {"CSV without the language", "Keys,English\nplay,Play", TextFormat::Obsolete},
      {"CSV without Keys", "Key,Russian\nplay,Igrat", TextFormat::Obsolete},
      {"no format", R"({"data": []})", TextFormat::none},
      {"a format that is no value", R"({"data": []})", static_cast<TextFormat>(9)},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(Parse(c.content, c.format)) << c.name;
  }
}

TEST(TextTable, XmlWithADoctypeIsRefusedSoNoEntityIsDeclaredOrFetched) {
  // The first document names an external entity, the second builds one entity out of another, and
  // the third uses no entity at all. That last one shows that the declaration itself is reason
  // enough to refuse.
  const std::vector<std::string> documents = {
      R"(<?xml version="1.0"?><!DOCTYPE t [<!ENTITY xxe SYSTEM "file:///etc/hostname">]>
         <LocalizationText><data><String key="play" text="&xxe;"/></data></LocalizationText>)",
      R"(<!DOCTYPE LocalizationText [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;">]>
         <LocalizationText><data><String key="play" text="&b;"/></data></LocalizationText>)",
      R"(<!DOCTYPE LocalizationText SYSTEM "http://127.0.0.1:1/table.dtd">
         <LocalizationText><data><String key="play" text="Play"/></data></LocalizationText>)",
  };
  for (const auto& document : documents) {
    LogCapture log;
    EXPECT_FALSE(Parse(document, TextFormat::XmlSingleRoot)) << document;
    // Looking for the word in the log tells this refusal apart from an ordinary parse error.
    EXPECT_TRUE(log.Contains("DOCTYPE")) << document;
  }
  // Without a declaration an unknown entity is not expanded either.
  const auto table = Parse(R"(<LocalizationText><data><String key="play" text="&xxe;"/></data></LocalizationText>)",
                           TextFormat::XmlSingleRoot);
  ASSERT_TRUE(table);
  // The reference stays in the text as written, neither replaced nor removed.
  EXPECT_EQ(table->Get("play", ""), "&xxe;");
}

TEST(TextTable, CsvRowsFieldsAndNumbers) {
  // The input mixes "\r\n", "\n", "\r" and "\n\r", and each of them counts as one line break.
  const auto rows = CSVReader::Read(
      "Keys,English,Russian\r\n"
      "play,\"Play\",\"Igrat\"\n"
      ",\"skipped\",\"line\"\n"
      "hello,\"Hello, friend\",\"Privet, drug\"\r"
      "short,Short\n\r"
      "number,007,1.5\n"
      "slash,a\\\\b,\"\"\"quoted\"\"\"\n");
  // Six lines follow the header, but the one with an empty first field is skipped. The indexes
  // below therefore count from "play" as 0 to "slash" as 4.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(CSVReader::ToText(rows[0].at("Russian")), "Igrat");
  EXPECT_EQ(CSVReader::ToText(rows[1].at("English")), "Hello, friend");
  EXPECT_EQ(CSVReader::ToText(rows[1].at("Russian")), "Privet, drug");
  // A short line leaves the missing column out of the map and doesn't store an empty value, so
  // callers must check before using at().
  EXPECT_EQ(rows[2].size(), 2u);
  EXPECT_FALSE(rows[2].contains("Russian"));
  // Fields that look like numbers are stored as numbers, and turning them back into text loses the
  // leading zeros: "007" becomes 7 and then "7".
  EXPECT_EQ(std::get<int32_t>(rows[3].at("English")), 7);
  EXPECT_EQ(CSVReader::ToText(rows[3].at("English")), "7");
  EXPECT_EQ(CSVReader::ToText(rows[3].at("Russian")), "1.5");
  // The field holds two backslashes between the letters, and both are dropped. In the next field
  // all the surrounding quotes go.
  EXPECT_EQ(CSVReader::ToText(rows[4].at("English")), "ab");
  EXPECT_EQ(CSVReader::ToText(rows[4].at("Russian")), "quoted");
  EXPECT_TRUE(CSVReader::Read("Keys,English").empty());
}

TEST(TextTable, CsvTableForOneLanguageLeavesOutRowsWithoutItsValue) {
  LogCapture log;
  const auto table = Parse(
      "Keys,English,Russian\n"
      "play,\"Play\",\"Igrat\"\n"
      "short,Short\n"
      " quit , Quit , Vyhod \n",
      TextFormat::Obsolete);
  ASSERT_TRUE(table);
  // The row "short" has no Russian value, so it is left out and causes the one warning counted
  // below. Spaces around keys and values are trimmed: " quit " with " Vyhod " becomes {"quit",
  // "Vyhod"}.
  EXPECT_EQ(table->data, (std::vector<LocalTextData>{{"play", "Igrat"}, {"quit", "Vyhod"}}));
  EXPECT_EQ(log.OfType(engine::LogType::Warning).size(), 1u);
}

TEST(TextTable, CsvLinesOfAnyLengthSplitWithoutRecursion) {
  std::string line = "Keys,Russian\nlong,\"";
  // Puts a comma at every fiftieth position, 4000 in all, inside one quoted field. The splitter
  // must keep them as text and return a single field, without using stack in proportion to its
  // length.
  for (int i = 0; i < 200000; ++i) line += i % 50 == 0 ? ',' : 'a';
  line += "\"";
  const auto rows = CSVReader::Read(line);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(CSVReader::ToText(rows[0].at("Russian")).size(), 200000u);
}

TEST(TextTable, CsvLineBreaksSplitAsTheLineExpressionDoes) {
  // Every text of up to seven characters from "a", "\r" and "\n", against the
  // regular expression the splitter stands for.
  const std::regex lineBreak(CSVReader::LINE_SPLIT_RE);
  const std::string alphabet = "a\r\n";
  // Visits a text and then all its extensions by one character, 1 + 3 + 9 + ... + 2187 = 3280
  // texts in total. A failed ASSERT leaves only the current call, so its extensions are skipped
  // while the other branches go on.
  std::function<void(std::string)> check = [&](std::string text) {
    std::vector<std::string> expected;
    auto start = text.cbegin();
    for (std::sregex_iterator it(text.cbegin(), text.cend(), lineBreak), end; it != end; ++it) {
      expected.emplace_back(start, (*it)[0].first);
      start = (*it)[0].second;
    }
    // The piece after the last break is kept even if it is empty, and a text without a break is
    // its own only piece. The splitter has to agree on both.
    expected.emplace_back(start, text.cend());
    ASSERT_EQ(CSVReader::SplitLines(text), expected) << testing::PrintToString(text);
    if (text.size() < 7)
      for (char c : alphabet) check(text + c);
  };
  check("");
}

TEST(TextTable, TablesOverTheSizeCapOrNestedTooDeepAreRefused) {
  const std::string entry = R"({"key": "play", "text": "Play"})";
  std::string big = R"({"data": [)" + entry;
  while (big.size() < LocalizationText::max_bytes) big += ", " + entry;
  // The loop ends at or above the cap, so closing the array always leaves the text over it. With
  // entries of 33 bytes including the separator, it ends at 1048585 bytes, 9 too many.
  big += "]}";
  std::string csv = "Keys,Russian\n";
  while (csv.size() <= LocalizationText::max_bytes) csv += "\n";
  // Root, data and entry are three levels; brackets inside texts do not count.
  auto nested = [](int depth) {
    // The text value holds open brackets on both sides of an escaped quote. A depth count that
    // took that quote for the end of the string would count the brackets after it.
    return R"({"data": [{"key": "play", "text": "Play [[[[[[[[[[[[[[[[[[[[\"[[[[[[", "extra": )" +
           std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']') + "}]}";
  };
  struct Case {
    const char* name;
    std::string content;
    TextFormat format;
    const char* reason;
  };
  // The million brackets come to 1000009 bytes, which is under the size cap, so it must be the
  // depth limit that stops them. In the last case 3 + (max_json_depth - 2) is one level more than
  // allowed.
  const std::vector<Case> cases = {
      {"JSON over 1 MiB", big, TextFormat::JsonSingleRoot, "more than 1048576"},
      {"CSV of a million empty lines", csv, TextFormat::Obsolete, "more than 1048576"},
      {"a million open brackets", R"({"data": )" + std::string(1000000, '['), TextFormat::JsonSingleRoot,
       "nests deeper than"},
      {"one level too deep", nested(TextTableReaders::max_json_depth - 2), TextFormat::JsonSingleRoot,
       "nests deeper than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(Parse(c.content, c.format));
    EXPECT_TRUE(log.Contains(c.reason));
  }
  // Up to the limits a table reads.
  std::string justFits = big.substr(0, big.rfind(", {")) + "]}";
  // Cutting the last entry and closing the array again gives 1048552 bytes, 24 below the cap. The
  // check keeps this true if the entry or the cap changes.
  ASSERT_LE(justFits.size(), LocalizationText::max_bytes);
  EXPECT_TRUE(Parse(justFits, TextFormat::JsonSingleRoot));
  // 3 + (max_json_depth - 3) is exactly the limit, which is still accepted.
  const auto deepest = Parse(nested(TextTableReaders::max_json_depth - 3), TextFormat::JsonSingleRoot);
  ASSERT_TRUE(deepest);
  EXPECT_EQ(deepest->Get("play", ""), "Play [[[[[[[[[[[[[[[[[[[[\"[[[[[[");
}

}  // namespace
}  // namespace QEV
