#include "game/menu/BufferManagerTwo.h"

namespace QEV {

std::map<std::string, std::any>& BufferManagerTwo::Buffer() {
  // Kept for the life of the process (never destroyed, as other statics may read it).
  static auto* buffer = new std::map<std::string, std::any>();
  return *buffer;
}

std::string BufferManagerTwo::KeyName(Vars key) { return EnumToString(key); }

std::any BufferManagerTwo::GetVar(Vars key) { return GetVar(KeyName(key)); }

std::any BufferManagerTwo::GetVar(const std::string& key) {
  auto it = Buffer().find(key);
  return it == Buffer().end() ? std::any() : it->second;
}

}  // namespace QEV
