// UTF-8 from outside: which bytes are characters, cutting by characters, and
// the log's lines, which stay UTF-8 whatever a message quotes.
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"

namespace {

using namespace engine;

// One case: a label for failure messages, the input, whether it is valid as it stands, and the
// text expected after escaping. For valid input the last equals the input.
struct Bytes {
  const char* what;
  std::string text;
  bool valid;
  std::string escaped;
};

TEST(Utf8Test, WellFormedCharactersStayAndEveryOtherByteIsEscaped) {
  // Each bad byte becomes a backslash, an x and two uppercase hex digits, and good bytes around it
  // stay: E2 82 followed by z gives two escapes and then z. When adding a case, do not put a hex
  // digit straight after a \x escape in a literal, as C++ would read it as part of the escape.
  const Bytes cases[] = {
      {"ascii", "plain", true, "plain"},
      {"two, three and four bytes", "\xd0\x96\xe2\x82\xac\xf0\x9f\x98\x80", true,
       "\xd0\x96\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"a PNG's first byte", "last read: '\x89'", false, "last read: '\\x89'"},
      {"a stray continuation byte", "a\x80z", false, "a\\x80z"},
      {"a cut sequence at the end", "ab\xd0", false, "ab\\xD0"},
      {"a cut sequence inside", "\xe2\x82z", false, "\\xE2\\x82z"},
      {"an overlong slash", "\xc0\xaf", false, "\\xC0\\xAF"},
      {"an overlong three-byte form", "\xe0\x80\xaf", false, "\\xE0\\x80\\xAF"},
      {"a surrogate", "\xed\xa0\x80", false, "\\xED\\xA0\\x80"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80"},
      {"a byte never in UTF-8", "\xff", false, "\\xFF"},
  };
  for (const Bytes& c : cases) {
    EXPECT_EQ(utf8::IsValid(c.text), c.valid) << c.what;
    EXPECT_EQ(utf8::EscapeInvalid(c.text), c.escaped) << c.what;
    // Escapes are plain ASCII, so escaping has to leave valid text in every case.
    EXPECT_TRUE(utf8::IsValid(utf8::EscapeInvalid(c.text))) << c.what;
  }
}

TEST(Utf8Test, APrefixCountsCharactersAndNeverEndsInsideOne) {
  const std::string cyrillic = "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82";  // six letters, twelve bytes
  EXPECT_EQ(utf8::Prefix(cyrillic, 3), "\xd0\x9f\xd1\x80\xd0\xb8");
  EXPECT_EQ(utf8::Prefix(cyrillic, 6), cyrillic);
  EXPECT_EQ(utf8::Prefix(cyrillic, 40), cyrillic);
  // The third character takes four bytes, so three characters are six bytes here, and the z is
  // left off.
  EXPECT_EQ(utf8::Prefix("ab\xf0\x9f\x98\x80z", 3), "ab\xf0\x9f\x98\x80");
  EXPECT_EQ(utf8::Prefix("abc", 0), "");
  // A byte that is no character counts as one.
  EXPECT_EQ(utf8::Prefix("\x89\x89z", 2), "\x89\x89");
}

TEST(Utf8Test, EveryLogLineIsUtf8WhateverTheMessageQuotes) {
  // A parse error of raw server bytes quotes them.
  std::string parseError;
  try {
    // No JSON value can start with byte 0x89, so this throws. The failure line after it runs only
    // if the parse succeeds.
    const nlohmann::json parsed = nlohmann::json::parse(std::string("\x89PNG\r\n"));
    ADD_FAILURE() << parsed.dump();
  } catch (const nlohmann::json::exception& e) {
    parseError = e.what();
  }
  // Guards the test's premise: if the error text did not hold the raw byte, the checks below would
  // prove nothing about escaping.
  ASSERT_NE(parseError.find('\x89'), std::string::npos) << parseError;

  LogCapture capture;
  testing::internal::CaptureStderr();
  Log::Error("answer: " + parseError);
  // The bad byte is in the stack trace this time, so that field has to be escaped too, while the
  // valid Cyrillic letter in the message stays unchanged.
  Log::Write({LogType::Warning, "kept \xd0\x96", "at \xff frame"});
  const std::string console = testing::internal::GetCapturedStderr();

  const std::vector<LogEntry> entries = capture.Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_NE(entries[0].message.find("last read: '\\x89'"), std::string::npos) << entries[0].message;
  EXPECT_EQ(entries[1].message, "kept \xd0\x96");
  EXPECT_EQ(entries[1].stackTrace, "at \\xFF frame");
  // The captured entries and the console text are checked separately, since both have to carry the
  // escaped form.
  EXPECT_TRUE(utf8::IsValid(console)) << console;
  EXPECT_NE(console.find("last read: '\\x89'"), std::string::npos) << console;
}

}  // namespace
