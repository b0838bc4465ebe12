/*
 * Throws SkipAwakeStatic while `enabled` is false, which ends the calling entry.
 */
#include "foundation/core/AwakeStatic.h"

namespace QEV {

void AwakeStatic::Done(const std::type_info&) {
  if (!enabled) throw SkipAwakeStatic();
}

}  // namespace QEV
