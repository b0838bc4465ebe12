/*
 * Stateless helpers that need no template: exception logging, trimming, hashing and speeds for
 * timed changes. Each call depends on its arguments alone, so they can be used in any order.
 */
#include "foundation/utils/Utils.h"

#include <openssl/evp.h>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "foundation/app/ScreenResolution.h"
#include "foundation/utils/CatchedException.h"

namespace QEV {

void Utils::LogException(const std::exception& e, const std::string& prefix) {
  engine::Log::Exception(CatchedException(prefix, e));
}

std::vector<ScreenResolution> Utils::CopyAndAddToEnd(const std::vector<ScreenResolution>& array, int width,
                                                     int height, int scale) {
  return CopyAndAddToEnd(array, ScreenResolution(width, height, scale));
}

std::string Utils::Trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\n\r\f\v";
  const size_t first = text.find_first_not_of(blanks);
  // Empty text and text of blanks only end here, so the search from the end below is sure to find
  // a character.
  if (first == std::string_view::npos) return {};
  // For " ab " first is 1 and the last non-blank is 2, which gives a length of 2.
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string Utils::Md5Sum(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1)
    throw engine::InvalidOperationException("MD5 is not available from libcrypto");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0x3f becomes "3f".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0f];
  }
  return hex;
}

float Utils::CalcMultiplier(float current, float target, float duration) {
  // The result has no sign: going from 1 to 0 in 0.5 seconds gives 2, and the caller picks the
  // direction. The duration must not be zero.
  return std::fabs(target - current) / duration;
}

float Utils::CalcMultiplier(engine::Vector3 current, engine::Vector3 target, float duration) {
  return engine::Vector3::Distance(current, target) / duration;
}

}  // namespace QEV
