#include "engine/core/Object.h"

#include <vector>

namespace engine::detail {
namespace {

struct Slot {
  std::unique_ptr<Object> object;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays null
  std::vector<uint32_t> free;
  std::vector<std::unique_ptr<Object>> released;
};

Table& table() {
  static Table* instance = new Table();  // outlives static destructors of users
  return *instance;
}

}  // namespace

Object* FindObject(ObjectId id) {
  Table& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object.get() : nullptr;
}

void RegisterObject(std::unique_ptr<Object> object) {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& slot = t.slots[index];
  object->id_ = ObjectId{index, slot.generation};
  slot.object = std::move(object);
}

void ReleaseObject(Object* object) {
  if (!object || !FindObject(object->id_)) return;
  Table& t = table();
  Slot& slot = t.slots[object->id_.index];
  t.released.push_back(std::move(slot.object));
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  t.free.push_back(object->id_.index);
}

void SweepReleasedObjects() {
  Table& t = table();
  // Destructors may release further objects; keep sweeping until quiet.
  while (!t.released.empty()) {
    auto batch = std::move(t.released);
    t.released.clear();
    batch.clear();
  }
}

}  // namespace engine::detail
