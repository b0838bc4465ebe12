/*
 * Fills the bag with the range's integers in rising order; drawing is left to the shared bag
 * helper.
 */
#include "game/extensions/RangeI.h"

#include <cstdint>

#include "game/extensions/Bag.h"

namespace Extensions {

RangeI::RangeI(int min, int max) : _min(min), _max(max), _lastRandomGot(min) {
  // Computed in 64 bits, since -2000000000 to 2000000000 spans more than an int holds.
  if (static_cast<int64_t>(_max) - _min <= 0) throw engine::Exception("Max random is less or equals min.");
  _elemAll.reserve(static_cast<size_t>(static_cast<int64_t>(_max) - _min));
  for (int64_t value = _min; value < _max; ++value) _elemAll.push_back(static_cast<int>(value));
}

int RangeI::GetRandom() { return detail::DrawWithoutRepeat(_elemAll, _elemLeft, _lastRandomGot); }

}  // namespace Extensions
