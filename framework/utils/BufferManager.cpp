/*
 * Creates the shared table on the first write and drops it with the last key, so the other methods
 * check that it exists.
 */
#include "framework/utils/BufferManager.h"

namespace QEV {

void BufferManager::SetVar(const Key& key, std::any value) {
  if (!buffer) buffer = std::make_unique<std::unordered_map<Key, std::any, Key::Hash>>();
  (*buffer)[key] = std::move(value);
}

void BufferManager::RemoveVar(const Key& key) {
  if (!buffer) return;
  buffer->erase(key);
  if (buffer->empty()) buffer.reset();
}

size_t BufferManager::Count() { return buffer ? buffer->size() : 0; }

// The pointer leads into the table and dangles once the key is removed.
const std::any* BufferManager::Find(const Key& key) {
  if (!buffer) return nullptr;
  auto it = buffer->find(key);
  return it == buffer->end() ? nullptr : &it->second;
}

}  // namespace QEV
