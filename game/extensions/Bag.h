#pragma once
// What the shuffled and the cyclic bags share: every element in insertion
// order (`_elemAll`), the elements still to hand out in the current pass
// (`_elemLeft`), and the rule that a bag never shrinks below two elements.
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/Exception.h"
#include "engine/core/Random.h"
#include "game/extensions/Extensions.h"
#include "game/extensions/Logger.h"

namespace Extensions::detail {

template <class T>
class Bag {
 public:
  // Fewer than two elements throw.
  explicit Bag(std::vector<T> elementsList) : _elemAll(std::move(elementsList)) {
    if (_elemAll.size() < 2) throw engine::Exception("Received list contains one or none elements.");
  }
  Bag(std::initializer_list<T> elementsList) : Bag(std::vector<T>(elementsList)) {}

  // Appends the element; during a pass it can still come up in that pass.
  void Add(T element) {
    // An empty `_elemLeft` means the next draw starts a new pass from
    // `_elemAll` anyway; a pass of the new element alone would break the
    // order of the cyclic bag (the element twice in a row).
    if (!_elemLeft.empty()) _elemLeft.push_back(element);
    _elemAll.push_back(std::move(element));
  }

  // Removes the first equal element; refused (and logged) when the bag would
  // keep fewer than two.
  void Remove(const T& element) {
    if (_elemAll.size() <= 2) {
      Logger::Error("Can't remove an element because list will contain one item or none.");
      return;
    }
    EraseFirst(_elemAll, element);
    EraseFirst(_elemLeft, element);
  }

  int Count() const { return static_cast<int>(_elemAll.size()); }

 protected:
  std::vector<T> _elemAll;
  std::vector<T> _elemLeft;

 private:
  static void EraseFirst(std::vector<T>& list, const T& element) {
    if (auto it = std::find(list.begin(), list.end(), element); it != list.end()) list.erase(it);
  }
};

// One random draw from a shuffled bag: a new pass starts when `left` is
// empty; the element handed out last is skipped for its neighbour, so no
// element comes twice in a row while a pass has more than one left.
template <class T>
T DrawWithoutRepeat(const std::vector<T>& all, std::vector<T>& left, T& last) {
  if (left.empty()) {
    left = all;
    Extensions::Shuffle(left);
  }
  const int count = static_cast<int>(left.size());
  int i = engine::Random::Range(0, count);
  if (left[i] == last) i = (i + 1) % count;
  last = left[i];
  left.erase(left.begin() + i);
  return last;
}

}  // namespace Extensions::detail
