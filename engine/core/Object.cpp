/*
 * Owns the engine's objects through a slot table: registering fills a slot and stamps the object's
 * id, releasing empties the slot and queues the object, and sweeping runs the destructors.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine::detail {
namespace {

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays null
  std::vector<uint32_t> free;
  std::vector<std::unique_ptr<Object>> released;

  void Publish() { slotView = {slots.data(), static_cast<uint32_t>(slots.size())}; }
};

Table& table() {
  static Table* instance = new Table();  // outlives static destructors of users
  return *instance;
}

}  // namespace

void RegisterObject(std::unique_ptr<Object> object) {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
    // Growing may move the vector's storage, so the view that handles read must be refreshed.
    // Reusing a free slot changes neither address nor count.
    t.Publish();
  }
  Slot& slot = t.slots[index];
  object->id_ = ObjectId{index, slot.generation};
  slot.object = object.release();
}

void ReleaseObject(Object* object) {
  // A second release before the sweep finds a dead id and stops here, so no object is queued
  // twice.
  if (!object || !FindObject(object->id_)) return;
  Table& t = table();
  Slot& slot = t.slots[object->id_.index];
  t.released.emplace_back(slot.object);
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  t.free.push_back(object->id_.index);
}

void SweepReleasedObjects() {
  Table& t = table();
  // Destructors may release further objects; keep sweeping until quiet.
  while (!t.released.empty()) {
    // Moved out first, so a destructor that releases another object appends to the emptied list,
    // not to the one being destroyed.
    auto batch = std::move(t.released);
    t.released.clear();
    batch.clear();
  }
}

}  // namespace engine::detail
