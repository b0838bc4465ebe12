#include "engine/core/SlabPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace engine {
namespace {

struct Block {
  void* at;
  std::size_t size;
  unsigned char fill;
};

bool Holds(const Block& b) {
  const auto* bytes = static_cast<const unsigned char*>(b.at);
  for (std::size_t i = 0; i < b.size; ++i)
    if (bytes[i] != b.fill) return false;
  return true;
}

// Every size class and its edges, the largest pooled size and one above it:
// live blocks never share a byte, keep the heap's alignment (a cache line's
// above a line, while pooled), and a freed block is taken again.
TEST(SlabPool, BlocksOfEverySizeStayApartAlignedAndAreReused) {
  std::vector<std::size_t> sizes;
  for (std::size_t size = 1; size <= slab::kLargest + 16; size += 15) sizes.push_back(size);
  for (std::size_t edge : {std::size_t{16}, std::size_t{17}, slab::kLine, slab::kLine + 1, slab::kLargest,
                           slab::kLargest + 1})
    sizes.push_back(edge);
  std::vector<Block> live;
  unsigned char fill = 1;
  for (int round = 0; round < 3; ++round)
    for (std::size_t size : sizes) {
      void* at = slab::Allocate(size);
      const auto address = reinterpret_cast<std::uintptr_t>(at);
      EXPECT_EQ(address % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u) << size;
      if (slab::kPooled && size > slab::kLine && size <= slab::kLargest) {
        EXPECT_EQ(address % slab::kLine, 0u) << size;
      }
      std::memset(at, fill, size);
      live.push_back({at, size, fill});
      fill = static_cast<unsigned char>(fill % 250 + 1);
    }
  for (const Block& b : live) EXPECT_TRUE(Holds(b)) << b.size;
  // Free every other block; the same sizes asked again get memory that
  // overwrites none of the blocks still held.
  std::vector<Block> kept;
  for (size_t i = 0; i < live.size(); ++i) {
    if (i % 2) {
      slab::Free(live[i].at, live[i].size);
    } else {
      kept.push_back(live[i]);
    }
  }
  std::set<void*> freed, pooledAgain;
  for (size_t i = 1; i < live.size(); i += 2) freed.insert(live[i].at);
  for (size_t i = 1; i < live.size(); i += 2) {
    void* at = slab::Allocate(live[i].size);
    std::memset(at, 0xEE, live[i].size);
    if (live[i].size <= slab::kLargest) pooledAgain.insert(at);
    kept.push_back({at, live[i].size, 0xEE});
  }
  for (const Block& b : kept) EXPECT_TRUE(Holds(b)) << b.size;
  if (slab::kPooled) {
    // The pool gives freed blocks of a size out again before carving new ones.
    for (void* at : pooledAgain) EXPECT_EQ(freed.count(at), 1u);
  }
  for (const Block& b : kept) slab::Free(b.at, b.size);
}

}  // namespace
}  // namespace engine
