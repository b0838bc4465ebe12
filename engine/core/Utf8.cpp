/*
 * Decodes UTF-8 one character at a time; the check, the cut and the escape all step through the
 * text by what CharacterLength reports, and treat its 0 as one bad byte or as failure.
 */
#include "engine/core/Utf8.h"

namespace engine::utf8 {

size_t CharacterLength(std::string_view text, size_t at) {
  if (at >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  size_t length = 0;
  char32_t code = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, code = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, code = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, code = lead & 0x07u;
  } else {
    return 0;
  }
  // Must come before the loop reads text[at + k]; the subtraction cannot wrap because at is below
  // the size here.
  if (text.size() - at < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xc0u) != 0x80u) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (next & 0x3fu);
  }
  // Overlong forms (two-byte ones are ruled out by the lead), surrogates and
  // values beyond U+10FFFF.
  if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || (code >= 0xd800 && code <= 0xdfff) ||
      code > 0x10ffff)
    return 0;
  return length;
}

bool IsValid(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t length = CharacterLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string_view Prefix(std::string_view text, size_t maxCharacters) {
  size_t end = 0;
  for (size_t n = 0; n < maxCharacters && end < text.size(); ++n) {
    const size_t length = CharacterLength(text, end);
    // Stepping one byte over a malformed spot keeps the loop moving.
    end += length == 0 ? 1 : length;
  }
  return text.substr(0, end);
}

// Bad bytes are escaped singly, so a cut E2 82 becomes "\xE2\x82". A backslash already in the text
// is not escaped, so the result cannot be reliably turned back.
std::string EscapeInvalid(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size();) {
    const size_t length = CharacterLength(text, i);
    if (length > 0) {
      out.append(text, i, length);
      i += length;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[i++]);
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xfu];
  }
  return out;
}

}  // namespace engine::utf8
