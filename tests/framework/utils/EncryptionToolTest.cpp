#include <gtest/gtest.h>

#include <string>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "framework/utils/EncryptionTool.h"

using QEV::EncryptionTool;

namespace {

// Known answers from the openssl command line (enc -aes-256-ecb -K <hex of
// the key> -base64), checked again with Python's cryptography package.
constexpr const char* kTestKey = "0123456789abcdefghijklmnopqrstuv";

}  // namespace

TEST(EncryptionTool, MatchesKnownAnswers) {
  EncryptionTool::SetKey(kTestKey);
  EncryptionTool tool;
  struct Case {
    std::string plain;
    std::string cipher;
  };
  for (const Case& c : {Case{"hello", "h3rqZGDa3JwIzrImJFTaaA=="}, Case{"", "zKGJcn0+JLNUCgiokKlCUw=="},
                        Case{"Привет, Ollop! ёж", "k0lNEdlhtiLwQ3CcJb4jWfsU0dGauGwTYry6nH6GehU="}}) {
    EXPECT_EQ(tool.EncryptString(c.plain), c.cipher) << c.plain;
    EXPECT_EQ(tool.DecryptString(c.cipher), c.plain);
  }
  // Numbers: their 4 little-endian bytes in Base64 ("KgAAAA==" for 42), encrypted.
  EXPECT_EQ(tool.EncryptInt(42), "zFMhbpGPt0UHtgCFsYZpgQ==");
  EXPECT_EQ(tool.DecryptInt("zFMhbpGPt0UHtgCFsYZpgQ=="), 42);
  EXPECT_EQ(tool.DecryptInt("yNcvQVXxB4ogG0J/04Z0SA=="), -7);
  EXPECT_EQ(tool.EncryptFloat(1.5f), "f3o2YiRjATyXa23aXCSX0Q==");
  EXPECT_EQ(tool.DecryptFloat("f3o2YiRjATyXa23aXCSX0Q=="), 1.5f);
}

TEST(EncryptionTool, RoundTripsWithTheSettingsKey) {
  engine::LogCapture log;
  const std::string key = EncryptionTool::Key();
  EXPECT_EQ(key.size(), 32u);
  EncryptionTool tool;
  const std::string text = "Ёлка 🎄 Ollop, 日本語";
  EXPECT_EQ(tool.DecryptString(tool.EncryptString(text)), text);
  for (const int value : {0, 1, -1, 2147483647, -2147483647 - 1})
    EXPECT_EQ(tool.DecryptInt(tool.EncryptInt(value)), value);
  EXPECT_EQ(tool.DecryptFloat(tool.EncryptFloat(-0.125f)), -0.125f);
  EXPECT_EQ(log.Count(key), 0) << "the key is never logged";
}

TEST(EncryptionTool, BadInputRaisesDefinedErrors) {
  EncryptionTool::SetKey(kTestKey);
  EncryptionTool tool;
  EXPECT_THROW(tool.DecryptString("not base64!"), QEV::FormatException);
  EXPECT_THROW(tool.DecryptString("h3rqZGDa3JwIzrImJFTaaA="), QEV::FormatException) << "cut short";
  EXPECT_THROW(tool.DecryptString("aGVsbG8="), QEV::CryptographicException) << "not a whole block";
  // Encrypted "AQID": three bytes, too few for a number.
  EXPECT_THROW(tool.DecryptInt("QPfGhjVZqF4hEpA/Wmtssg=="), QEV::FormatException);
  EXPECT_THROW(tool.DecryptFloat("QPfGhjVZqF4hEpA/Wmtssg=="), QEV::FormatException);

  const std::string secret = tool.EncryptString("secret");
  EncryptionTool::SetKey("vutsrqponmlkjihgfedcba9876543210");
  EncryptionTool other;
  std::string read;
  try {
    read = other.DecryptString(secret);
  } catch (const QEV::CryptographicException&) {
    read = "refused";
  }
  EXPECT_NE(read, "secret") << "another key cannot read it";

  EXPECT_THROW(EncryptionTool::SetKey("short"), engine::ArgumentException);
  tool.Dispose();
  EXPECT_THROW(tool.EncryptString("x"), engine::InvalidOperationException);
  tool.Dispose();  // twice is harmless
}

// Malformed Base64 raises, also when a decoder could stop early and return
// the text before the fault.
TEST(EncryptionTool, MalformedBase64RaisesWhereverTheFaultIs) {
  EncryptionTool::SetKey(kTestKey);
  EncryptionTool tool;
  for (const char* text : {"h3rqZGDa3JwIzrImJFTaaA==-abc", "h3rqZGDa3JwIzrImJFTaaA==h3rq", "h3rqZGDa3JwIzrImJFTaaA=a",
                           "h3rqZGDa3JwIzrImJFTa=A==", "h3rqZGDa3JwIzrImJFTaaA===", "h3rq-GDa3JwIzrImJFTaaA==",
                           "h3rqZGDa3JwIzrImJFT\x01" "aA=="}) {
    EXPECT_THROW(tool.DecryptString(text), QEV::FormatException) << text;
  }
  EXPECT_THROW(tool.DecryptInt("zFMhbpGPt0UHtgCFsYZpgQ==-xyz"), QEV::FormatException);
  // Blanks are not part of the text.
  EXPECT_EQ(tool.DecryptString(" h3rqZGDa\r\n3JwIzrIm JFTaaA=\t= "), "hello");
  EXPECT_EQ(EncryptionTool::FromBase64(""), std::vector<uint8_t>{});
  EXPECT_EQ(EncryptionTool::FromBase64("KgAAAA=="), (std::vector<uint8_t>{42, 0, 0, 0}));
  EXPECT_EQ(EncryptionTool::FromBase64("AQID"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(EncryptionTool::FromBase64("AQI="), (std::vector<uint8_t>{1, 2}));
}

// What the cipher gives back is read as UTF-8 by the class library's rules:
// each ill-formed part becomes U+FFFD (as after a wrong key whose padding
// happened to pass), valid sequences stay as they are.
TEST(EncryptionTool, DecryptedBytesThatAreNoUtf8ComeBackWithReplacementCharacters) {
  EncryptionTool::SetKey(kTestKey);
  EncryptionTool tool;
  const std::string r = "\xEF\xBF\xBD";
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"\xC3\x28" "a", r + "(a"},                  // a lead without its continuation
      {"\xFF\x80\xC1\xBF", r + r + r + r},          // bytes that start nothing
      {"\xE2\x82", r},                             // cut short at the end: one part
      {"\xE2\x82\xAC\xF0\x9F\x8E", "\xE2\x82\xAC" + r},
      {"\xED\xA0\x80", r + r + r},                 // a surrogate
      {"\xE0\x80\xAF", r + r + r},                 // overlong
      {"\xF4\x90\x80\x80", r + r + r + r},          // past U+10FFFF
      {"\xF0\x9F\x8E\x84 \xD0\x81", "\xF0\x9F\x8E\x84 \xD0\x81"},
  };
  for (const Case& c : cases) EXPECT_EQ(tool.DecryptString(tool.EncryptString(c.bytes)), c.text);
}
