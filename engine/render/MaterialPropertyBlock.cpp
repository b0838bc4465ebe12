/*
 * Hands out property ids by name and reads a block's values, with defaults for ids not set.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <unordered_map>

namespace engine {

int Shader::PropertyToID(const std::string& name) {
  static std::unordered_map<std::string, int> ids;
  // The size is taken before the insertion, so new ids run 1, 2, 3; a known name keeps its entry.
  auto [it, added] = ids.try_emplace(name, static_cast<int>(ids.size()) + 1);
  return it->second;
}

float MaterialPropertyBlock::GetFloat(int id) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? 0.0f : it->second;
}

Color MaterialPropertyBlock::GetColor(int id) const {
  auto it = colors_.find(id);
  return it == colors_.end() ? Color::clear() : it->second;
}

void MaterialPropertyBlock::Clear() {
  floats_.clear();
  colors_.clear();
}

}  // namespace engine
