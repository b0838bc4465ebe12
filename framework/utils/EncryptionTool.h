#pragma once
// Symmetric encryption of strings and numbers into Base64 text: AES-256 in
// ECB mode with PKCS#7 padding, keyed by a 32-character ASCII key string.
// This is obfuscation of stored values only: ECB shows equal blocks as equal
// and nothing detects tampering, so it protects no secret.
//
// The key is a setting, "key" of the resource "EncryptionSettings"; values
// encrypted with one key cannot be read with another. It is never logged.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Exception.h"

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace QEV {

// Text that is not valid Base64, or a number made of fewer than 4 bytes.
class FormatException : public engine::Exception {
 public:
  using engine::Exception::Exception;
  std::string TypeName() const override { return "FormatException"; }
};

// The cipher refused the data: a wrong key, or data that was not encrypted.
class CryptographicException : public engine::Exception {
 public:
  using engine::Exception::Exception;
  std::string TypeName() const override { return "CryptographicException"; }
};

class EncryptionTool {
 public:
  static constexpr size_t kKeyLength = 32;
  static constexpr const char* settings_resource = "EncryptionSettings";

  // The key string in use: the setting's, unless replaced. Throws
  // InvalidOperationException when the setting is missing or malformed.
  static const std::string& Key();
  // Replaces the key for the process; throws ArgumentException unless it is
  // 32 ASCII characters.
  static void SetKey(std::string key);

  // Creates the cipher with the key.
  EncryptionTool();
  ~EncryptionTool();
  EncryptionTool(const EncryptionTool&) = delete;
  EncryptionTool& operator=(const EncryptionTool&) = delete;

  // The UTF-8 bytes encrypted, then Base64.
  std::string EncryptString(const std::string& text);
  // Base64 decoded, decrypted, read as UTF-8 (ill-formed sequences become
  // U+FFFD). Throws FormatException for malformed Base64 and
  // CryptographicException when the cipher refuses the data.
  std::string DecryptString(const std::string& text);
  // The value's 4 little-endian bytes in Base64, encrypted as a string.
  std::string EncryptInt(int32_t value);
  std::string EncryptFloat(float value);
  // The first 4 bytes of the decrypted Base64 as the number; fewer than 4
  // bytes throw FormatException.
  int32_t DecryptInt(const std::string& text);
  float DecryptFloat(const std::string& text);

  // Releases the cipher; later calls throw InvalidOperationException.
  void Dispose();

  static std::string ToBase64(const std::vector<uint8_t>& bytes);
  static std::vector<uint8_t> FromBase64(const std::string& text);

 private:
  std::vector<uint8_t> Transform(const std::vector<uint8_t>& input, bool encrypt);
  std::vector<uint8_t> DecryptedBytes(const std::string& text, size_t atLeast);

  EVP_CIPHER_CTX* provider = nullptr;
};

}  // namespace QEV
