#pragma once
// Memory for the small objects made by the thousand and touched every frame
// (transforms, tween drivers). The general heap scatters them among whatever
// was made in between; here each size is carved in order from large slabs,
// so things made one after another sit one after another, and a frame's
// walk over them in that order reads memory in order, a few pages at a time.
// A freed block goes to the next one of its size; slabs are never returned.
// The sanitizer build takes every block from the general heap instead, so
// that it still sees these objects used after they are freed.
#include <cstddef>

namespace engine::slab {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true;
#endif
// Blocks above a cache line start one (while pooled); above this size every
// block comes from the general heap.
inline constexpr std::size_t kLine = 64;
inline constexpr std::size_t kLargest = 16 * kLine;

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;

}  // namespace engine::slab

// For a class's own operator new and delete (sized delete: a class with a
// virtual destructor gets the size of what is deleted, subclasses included).
#define ENGINE_SLAB_ALLOCATED                                                                      \
  static void* operator new(std::size_t size) { return ::engine::slab::Allocate(size); }          \
  static void operator delete(void* block, std::size_t size) noexcept { ::engine::slab::Free(block, size); }
