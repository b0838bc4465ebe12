#include "engine/core/SlabPool.h"

#include <array>
#include <mutex>
#include <new>

namespace engine::slab {
namespace {

// Blocks of up to a cache line are a multiple of the heap's own alignment;
// larger ones are whole cache lines, so that each such object starts a line
// (its first fields, which its users keep hot, stay together). Sizes above
// the last class go to the general heap.
constexpr std::size_t kGrain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kSmallClasses = kLine / kGrain;
constexpr std::size_t kClasses = kSmallClasses + kLargest / kLine - 1;
constexpr std::size_t kSlabBytes = 64 * 1024;

std::size_t ClassOf(std::size_t size) {
  return size <= kLine ? (size + kGrain - 1) / kGrain - 1 : kSmallClasses + (size + kLine - 1) / kLine - 2;
}

std::size_t BlockOf(std::size_t size) {
  return size <= kLine ? (size + kGrain - 1) / kGrain * kGrain : (size + kLine - 1) / kLine * kLine;
}

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* cursor = nullptr;  // the rest of the newest slab
  char* end = nullptr;
};

struct Pools {
  std::mutex lock;  // objects are made on the main thread, but nothing here counts on it
  std::array<SizeClass, kClasses> classes;
};

Pools& pools() {
  static Pools* instance = new Pools();  // outlives the static destructors that free blocks
  return *instance;
}

}  // namespace

void* Allocate(std::size_t size) {
  if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
  Pools& p = pools();
  const std::lock_guard guard(p.lock);
  SizeClass& c = p.classes[ClassOf(size)];
  if (FreeBlock* block = c.free) {
    c.free = block->next;
    return block;
  }
  const std::size_t bytes = BlockOf(size);
  if (c.cursor == nullptr || static_cast<std::size_t>(c.end - c.cursor) < bytes) {
    c.cursor = static_cast<char*>(::operator new(kSlabBytes, std::align_val_t{kLine}));
    c.end = c.cursor + kSlabBytes;
  }
  void* block = c.cursor;
  c.cursor += bytes;
  return block;
}

void Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kPooled || size == 0 || size > kLargest) {
    ::operator delete(block);
    return;
  }
  Pools& p = pools();
  const std::lock_guard guard(p.lock);
  SizeClass& c = p.classes[ClassOf(size)];
  c.free = new (block) FreeBlock{c.free};
}

}  // namespace engine::slab
