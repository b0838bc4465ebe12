/*
 * Steps a coroutine and passes its errors and current wait to the caller.
 */
#include "engine/routines/Routine.h"

#include "engine/core/Exception.h"

namespace engine {

void Enumerator::Reset() { throw InvalidOperationException("This routine cannot be reset."); }

bool Routine::MoveNext() {
  if (done()) return false;
  handle_.resume();
  // The stored error is cleared as it is taken, so it is thrown once; later calls return false.
  if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
  return !handle_.done();
}

Yield Routine::Current() const {
  if (!handle_) return {};
  return handle_.promise().current;
}

}  // namespace engine
