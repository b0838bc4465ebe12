#pragma once
// Colours written as text: "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a
// colour name (black, white, red, green, lime, blue, yellow, cyan, magenta,
// grey, gray, orange).
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class ColorUtility {
 public:
  ColorUtility() = delete;
  // Nothing for a text that is none of the forms above.
  static std::optional<Color> ParseHtmlString(std::string_view text);
};

}  // namespace engine
