#pragma once
// A list that hands out its items in a shuffled cycle: shuffled when its
// count changed by more than one since the last shuffle, then item after item
// from the second one, round and round. Separate from the game's own
// RandomList of the extensions.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "foundation/utils/Utils.h"

namespace QEV::Utility {

template <class T>
class RandomList : public std::vector<T> {
 public:
  // Forces a shuffle at the next Get.
  static constexpr int kNeverShuffled = -3;

  explicit RandomList(int capacity = 0) {
    if (capacity > 0) this->reserve(static_cast<size_t>(capacity));
  }
  explicit RandomList(std::vector<T> items) : std::vector<T>(std::move(items)) {}
  RandomList(std::initializer_list<T> items) : std::vector<T>(items) {}

  // Position of the last item handed out.
  int index = 0;
  int last_shuffled = kNeverShuffled;

  // The next item; the default value of T for an empty list. Any index set
  // from outside, negative ones included, is taken modulo the count.
  T Get() {
    if (this->empty()) return T{};
    const int count = static_cast<int>(this->size());
    if (std::abs(static_cast<int64_t>(count) - last_shuffled) > 1) {
      Utils::ShuffleThis(static_cast<std::vector<T>&>(*this));
      last_shuffled = count;
      index = 0;
    }
    const int64_t next = (static_cast<int64_t>(index) + 1) % count;
    index = static_cast<int>(next < 0 ? next + count : next);
    return (*this)[static_cast<size_t>(index)];
  }
  void ForceShuffle() { last_shuffled = kNeverShuffled; }
};

}  // namespace QEV::Utility
