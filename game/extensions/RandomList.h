#pragma once
// A shuffled bag: each pass hands out every element once in random order,
// and an element never comes twice in a row, also from one pass to the next
// (as long as the bag holds no two equal elements).
#include <cstddef>
#include <vector>

#include "game/extensions/Bag.h"

namespace Extensions {

template <class T>
class RandomList : public detail::Bag<T> {
 public:
  // From a list or an array; fewer than two elements throw.
  using detail::Bag<T>::Bag;
  template <std::size_t N>
  explicit RandomList(const T (&elementsList)[N]) : detail::Bag<T>(std::vector<T>(elementsList, elementsList + N)) {}

  // The next random element.
  T Get() { return detail::DrawWithoutRepeat(this->_elemAll, this->_elemLeft, _lastRandomGot); }

 private:
  T _lastRandomGot{};  // T's default before the first draw
};

}  // namespace Extensions
