/*
 * Serials start at 2: 0 means none, 1 marks keyed delegates.
 */
#include "engine/core/Delegate.h"

namespace engine::detail {

uint64_t NextDelegateSerial() {
  static std::atomic<uint64_t> next{2};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::detail
