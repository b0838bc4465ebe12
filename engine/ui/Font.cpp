#include "engine/ui/Font.h"

#include <map>

namespace engine {

Ref<Font> Font::Builtin(const std::string& name) {
  static std::map<std::string, Ref<Font>> builtins;
  Ref<Font>& font = builtins[name];
  // Destroyed by someone after all: make it anew rather than hand out null.
  if (!font) {
    font = Object::New<Font>();
    font->SetName(name);
  }
  return font;
}

}  // namespace engine
