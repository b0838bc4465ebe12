/*
 * Turns a colour name, or a # with hex digits, into channels from 0 to 1. Names are compared first
 * and exactly, so "Red" gives nothing, while hex digits may be of either case.
 */
#include "engine/render/ColorUtility.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// -1 marks a character that is no hex digit; the caller tests for it before combining digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> ColorUtility::ParseHtmlString(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, Color>, 12> kNamed{{
      {"black", {0, 0, 0, 1}},
      {"white", {1, 1, 1, 1}},
      {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},
      {"lime", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 1, 0, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"orange", {1, 0.65f, 0, 1}},
  }};
  for (const auto& [name, color] : kNamed)
    if (name == text) return color;
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  const size_t n = text.size();
  // Past this check the loop reads only digits that exist and fills 3 or 4 channels.
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const bool shortForm = n <= 4;
  // Alpha stays 1 when the text gives only three channels.
  float channels[4] = {1, 1, 1, 1};
  const size_t count = shortForm ? n : n / 2;
  for (size_t i = 0; i < count; ++i) {
    int value = 0;
    if (shortForm) {
      const int d = HexDigit(text[i]);
      if (d < 0) return std::nullopt;
      // Repeats the digit: 8 stands for 0x88, 8 * 17 = 136, and f reaches the full 255.
      value = d * 17;
    } else {
      const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      value = hi * 16 + lo;
    }
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
