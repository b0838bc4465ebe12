#pragma once
// A font asset. Nothing is drawn headless, so a font is its name; texts hold
// it by handle so that sharing one font is visible as handle equality.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Font final : public Object {
 public:
  // The engine's built-in font of that name ("Arial.ttf"): one object per
  // name, made on first use and handed out again after.
  static Ref<Font> Builtin(const std::string& name);
};

}  // namespace engine
