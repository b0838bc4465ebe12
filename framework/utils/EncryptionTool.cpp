/*
 * Turns strings and numbers into encrypted Base64 text and back. Encrypting passes the bytes
 * through Transform and then ToBase64; decrypting runs the reverse steps in reverse order. Numbers
 * are first written as Base64 of four bytes and then take the string path, so they are encoded
 * twice. The key sits in one process-wide slot, filled from the setting at first use or by SetKey,
 * while each tool owns its cipher context. Transform asks for the key on each call, so SetKey also
 * affects tools that already exist.
 */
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

// Accepts printable ASCII only, 0x20 to 0x7e. One character is then one byte, and 32 of them fill
// the 256-bit key exactly.
bool IsKeyString(const std::string& key) {
  if (key.size() != EncryptionTool::kKeyLength) return false;
  for (const char c : key) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return false;
  }
  return true;
}

// An empty slot means that no key has been loaded or set yet.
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
    // A document that is not an object, a missing "key" or a value that is not a string leaves the
    // key empty, and the check below rejects it.
    if (json.is_object()) {
      if (auto it = json.find("key"); it != json.end() && it->is_string()) key = it->get<std::string>();
    }
  } catch (const nlohmann::json::exception&) {
    // The parser's own message can quote the text it was reading, so a fixed message replaces it.
    throw engine::InvalidOperationException("EncryptionTool: the setting \"EncryptionSettings\" is malformed");
  }
  if (!IsKeyString(key)) {
    throw engine::InvalidOperationException(
        "EncryptionTool: the setting \"EncryptionSettings\" has no key of 32 ASCII characters");
  }
  return key;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The bytes read as UTF-8 the way the class library's decoder reads them:
// each maximal ill-formed part (a byte that starts nothing, or a sequence
// cut short) becomes U+FFFD, so no caller ever gets invalid UTF-8.
std::string Text(const std::vector<uint8_t>& bytes) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t lead = bytes[i];
    if (lead < 0x80) {
      out.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    // Continuation bytes to come, and the range of the first of them.
    int more = 0;
    uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      if (lead == 0xE0) low = 0xA0;   // no overlong forms
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    }
    size_t end = i + 1;
    int taken = 0;
    // Stops at the first byte that does not fit, without consuming it. For E2 82 41 the loop takes
    // 82 and stops at 41: the two bytes become one U+FFFD and 41 is then read as the letter A.
    while (taken < more && end < bytes.size() && bytes[end] >= low && bytes[end] <= high) {
      ++end;
      ++taken;
      // The narrowed range holds for the first continuation byte only; later ones may be anything
      // from 80 to BF.
      low = 0x80;
      high = 0xBF;
    }
    // A byte that starts nothing has more at 0, so it lands in the other branch and is replaced
    // alone.
    if (more > 0 && taken == more) {
      out.append(reinterpret_cast<const char*>(bytes.data() + i), end - i);
    } else {
      out += kReplacement;
    }
    i = end;
  }
  return out;
}

// Shifts fix the byte order whatever the machine's own is: 258, which is 0x0102, gives 02 01 00
// 00.
std::vector<uint8_t> LittleEndian(uint32_t bits) {
  return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
          static_cast<uint8_t>(bits >> 24)};
}

// Reads four bytes without checking the size; its callers get their bytes from DecryptedBytes,
// which guarantees at least four.
uint32_t FromLittleEndian(const std::vector<uint8_t>& bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

const std::string& EncryptionTool::Key() {
  std::optional<std::string>& slot = KeySlot();
  // When LoadKey throws, the slot stays empty, so the next call reads the setting again.
  if (!slot) slot = LoadKey();
  return *slot;
}

// The check comes before the assignment, so a rejected key leaves the current one in place. A key
// set before the first use means the setting is not read at all.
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

// Clearing the pointer lets Dispose run again, as it does from the destructor after an explicit
// call, without freeing the context twice.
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
  // The key's bytes are used directly, with no derivation. ECB takes no initialization vector,
  // hence the null before the direction flag.
  if (EVP_CipherInit_ex(provider, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                        nullptr, encrypt ? 1 : 0) != 1) {
    throw CryptographicException("EncryptionTool: the cipher could not be set up");
  }
  // Encrypting adds 1 to 16 bytes of padding, so 16 bytes of input become 32; the extra room
  // covers that.
  std::vector<uint8_t> output(input.size() + static_cast<size_t>(EVP_MAX_BLOCK_LENGTH));
  int written = 0;
  if (EVP_CipherUpdate(provider, output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    throw CryptographicException("EncryptionTool: the data could not be transformed");
  }
  int last = 0;
  // When encrypting, this writes the padded last block. When decrypting, it checks and strips the
  // padding, and input that is not made of whole 16-byte blocks fails here.
  if (EVP_CipherFinal_ex(provider, output.data() + written, &last) != 1) {
    throw CryptographicException("Padding is invalid and cannot be removed.");
  }
  output.resize(static_cast<size_t>(written + last));
  return output;
}

std::string EncryptionTool::ToBase64(const std::vector<uint8_t>& bytes) {
  // Every started group of three bytes takes four characters: 16 bytes give 4 * 6 = 24. The
  // encoder also writes a closing NUL, which falls on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(length));
  return out;
}

std::vector<uint8_t> EncryptionTool::FromBase64(const std::string& text) {
  // Strict: the alphabet, blanks anywhere, whole quadruplets, and at most two
  // '=' that only end the text. Anything else is malformed, also a tail after
  // the padding, which a lenient decoder would silently drop.
  const auto malformed = [] { return FormatException("The input is not a valid Base-64 string."); };
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t quad = 0;
  int filled = 0;
  int padding = 0;
  bool ended = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    // Once a padded quadruplet is complete, only blanks may follow.
    if (ended) throw malformed();
    uint32_t sextet = 0;
    if (c == '=') {
      // Only the third and the fourth place of the last quadruplet pad.
      if (filled < 2) throw malformed();
      ++padding;
    } else if (padding > 0) {
      throw malformed();
    } else if (c >= 'A' && c <= 'Z') {
      sextet = static_cast<uint32_t>(c - 'A');
    } else if (c >= 'a' && c <= 'z') {
      sextet = static_cast<uint32_t>(c - 'a' + 26);
    } else if (c >= '0' && c <= '9') {
      sextet = static_cast<uint32_t>(c - '0' + 52);
    } else if (c == '+' || c == '/') {
      sextet = c == '+' ? 62 : 63;
    } else {
      throw malformed();
    }
    // A '=' adds six zero bits, which keeps the real bits in place. For "TQ==" the values 19, 16,
    // 0, 0 make 0x4D0000, and with two pads only the byte 4D is kept.
    quad = quad << 6 | sextet;
    if (++filled < 4) continue;
    out.push_back(static_cast<uint8_t>(quad >> 16));
    if (padding < 2) out.push_back(static_cast<uint8_t>(quad >> 8));
    if (padding < 1) out.push_back(static_cast<uint8_t>(quad));
    ended = padding > 0;
    quad = 0;
    filled = 0;
  }
  // One to three characters are left over, so the last quadruplet is incomplete. Empty text passes
  // and gives no bytes.
  if (filled != 0) throw malformed();
  return out;
}

std::string EncryptionTool::EncryptString(const std::string& text) { return ToBase64(Transform(Bytes(text), true)); }

std::string EncryptionTool::DecryptString(const std::string& text) { return Text(Transform(FromBase64(text), false)); }

// The value 1 becomes the bytes 01 00 00 00, then "AQAAAA==", whose 8 characters are padded to one
// 16-byte block and come out as 24 Base64 characters.
std::string EncryptionTool::EncryptInt(int32_t value) {
  return EncryptString(ToBase64(LittleEndian(static_cast<uint32_t>(value))));
}

std::string EncryptionTool::EncryptFloat(float value) {
  uint32_t bits = 0;
  // Copies the bit pattern rather than converting the number, so decrypting restores exactly the
  // same float.
  std::memcpy(&bits, &value, sizeof(bits));
  return EncryptString(ToBase64(LittleEndian(bits)));
}

// Undoes both layers of Base64, so the decrypted text must itself be Base64. Bytes beyond the
// required number are accepted.
std::vector<uint8_t> EncryptionTool::DecryptedBytes(const std::string& text, size_t atLeast) {
  std::vector<uint8_t> bytes = FromBase64(DecryptString(text));
  if (bytes.size() < atLeast) {
    throw FormatException("The decrypted value has " + std::to_string(bytes.size()) + " bytes; a number needs " +
                          std::to_string(atLeast) + ".");
  }
  return bytes;
}

int32_t EncryptionTool::DecryptInt(const std::string& text) {
  // The cast keeps the bit pattern, so FF FF FF FF reads as -1.
  return static_cast<int32_t>(FromLittleEndian(DecryptedBytes(text, 4)));
}

float EncryptionTool::DecryptFloat(const std::string& text) {
  const uint32_t bits = FromLittleEndian(DecryptedBytes(text, 4));
  float value = 0;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

}  // namespace QEV
