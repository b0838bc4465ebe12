#include "framework/utils/EncryptionTool.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/resources/Resources.h"

namespace QEV {
namespace {

bool IsKeyString(const std::string& key) {
  if (key.size() != EncryptionTool::kKeyLength) return false;
  for (const char c : key) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return false;
  }
  return true;
}

std::optional<std::string>& KeySlot() {
  static std::optional<std::string> key;
  return key;
}

// The setting, read once. The message never carries the key.
std::string LoadKey() {
  const std::optional<std::string> text = engine::Resources::LoadText(EncryptionTool::settings_resource);
  if (!text) throw engine::InvalidOperationException("EncryptionTool: the setting \"EncryptionSettings\" is missing");
  std::string key;
  try {
    const nlohmann::json json = nlohmann::json::parse(*text);
    if (json.is_object()) {
      if (auto it = json.find("key"); it != json.end() && it->is_string()) key = it->get<std::string>();
    }
  } catch (const nlohmann::json::exception&) {
    throw engine::InvalidOperationException("EncryptionTool: the setting \"EncryptionSettings\" is malformed");
  }
  if (!IsKeyString(key)) {
    throw engine::InvalidOperationException(
        "EncryptionTool: the setting \"EncryptionSettings\" has no key of 32 ASCII characters");
  }
  return key;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<uint8_t> LittleEndian(uint32_t bits) {
  return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
          static_cast<uint8_t>(bits >> 24)};
}

uint32_t FromLittleEndian(const std::vector<uint8_t>& bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

const std::string& EncryptionTool::Key() {
  std::optional<std::string>& slot = KeySlot();
  if (!slot) slot = LoadKey();
  return *slot;
}

void EncryptionTool::SetKey(std::string key) {
  if (!IsKeyString(key)) throw engine::ArgumentException("must be 32 ASCII characters", "key");
  KeySlot() = std::move(key);
}

EncryptionTool::EncryptionTool() {
  Key();  // a missing key fails here, before any cipher exists
  provider = EVP_CIPHER_CTX_new();
  if (!provider) throw CryptographicException("EncryptionTool: the cipher could not be created");
}

EncryptionTool::~EncryptionTool() { Dispose(); }

void EncryptionTool::Dispose() {
  if (provider) EVP_CIPHER_CTX_free(provider);
  provider = nullptr;
}

std::vector<uint8_t> EncryptionTool::Transform(const std::vector<uint8_t>& input, bool encrypt) {
  if (!provider) throw engine::InvalidOperationException("EncryptionTool: the cipher was released");
  const std::string& key = Key();
  // The context is reset on every way out, so no state of one call reaches the next.
  struct ResetOnExit {
    EVP_CIPHER_CTX* ctx;
    ~ResetOnExit() { EVP_CIPHER_CTX_reset(ctx); }
  } reset{provider};
  if (EVP_CipherInit_ex(provider, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                        nullptr, encrypt ? 1 : 0) != 1) {
    throw CryptographicException("EncryptionTool: the cipher could not be set up");
  }
  std::vector<uint8_t> output(input.size() + static_cast<size_t>(EVP_MAX_BLOCK_LENGTH));
  int written = 0;
  if (EVP_CipherUpdate(provider, output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    throw CryptographicException("EncryptionTool: the data could not be transformed");
  }
  int last = 0;
  if (EVP_CipherFinal_ex(provider, output.data() + written, &last) != 1) {
    throw CryptographicException("Padding is invalid and cannot be removed.");
  }
  output.resize(static_cast<size_t>(written + last));
  return output;
}

std::string EncryptionTool::ToBase64(const std::vector<uint8_t>& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(length));
  return out;
}

std::vector<uint8_t> EncryptionTool::FromBase64(const std::string& text) {
  // Whole quadruplets only: the decoder alone would accept a cut-off tail.
  size_t significant = 0;
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') ++significant;
  }
  if (significant % 4 != 0) throw FormatException("The input is not a valid Base-64 string.");
  std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> ctx(EVP_ENCODE_CTX_new(), &EVP_ENCODE_CTX_free);
  if (!ctx) throw FormatException("The Base-64 decoder could not be created.");
  EVP_DecodeInit(ctx.get());
  std::vector<uint8_t> out(text.size() / 4 * 3 + 3);
  int written = 0;
  if (EVP_DecodeUpdate(ctx.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(text.data()),
                       static_cast<int>(text.size())) < 0) {
    throw FormatException("The input is not a valid Base-64 string.");
  }
  int last = 0;
  if (EVP_DecodeFinal(ctx.get(), out.data() + written, &last) < 0) {
    throw FormatException("The input is not a valid Base-64 string.");
  }
  out.resize(static_cast<size_t>(written + last));
  return out;
}

std::string EncryptionTool::EncryptString(const std::string& text) { return ToBase64(Transform(Bytes(text), true)); }

std::string EncryptionTool::DecryptString(const std::string& text) { return Text(Transform(FromBase64(text), false)); }

std::string EncryptionTool::EncryptInt(int32_t value) {
  return EncryptString(ToBase64(LittleEndian(static_cast<uint32_t>(value))));
}

std::string EncryptionTool::EncryptFloat(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof(bits));
  return EncryptString(ToBase64(LittleEndian(bits)));
}

std::vector<uint8_t> EncryptionTool::DecryptedBytes(const std::string& text, size_t atLeast) {
  std::vector<uint8_t> bytes = FromBase64(DecryptString(text));
  if (bytes.size() < atLeast) {
    throw FormatException("The decrypted value has " + std::to_string(bytes.size()) + " bytes; a number needs " +
                          std::to_string(atLeast) + ".");
  }
  return bytes;
}

int32_t EncryptionTool::DecryptInt(const std::string& text) {
  return static_cast<int32_t>(FromLittleEndian(DecryptedBytes(text, 4)));
}

float EncryptionTool::DecryptFloat(const std::string& text) {
  const uint32_t bits = FromLittleEndian(DecryptedBytes(text, 4));
  float value = 0;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

}  // namespace QEV
