#pragma once
// A cyclic bag: hands out its elements in reverse insertion order, then
// starts over, forever.
#include <vector>

#include "game/extensions/Bag.h"

namespace Extensions {

template <class T>
class CyclicList : public detail::Bag<T> {
 public:
  // From a list; fewer than two elements throw.
  using detail::Bag<T>::Bag;

  T Get() {
    if (this->_elemLeft.empty()) this->_elemLeft = this->_elemAll;
    return Extensions::GetLastAndRemove(this->_elemLeft);
  }
};

}  // namespace Extensions
