#pragma once
// A shuffled bag of the integers in [min, max): each pass hands out every one
// of them once, never the same twice in a row. The first draw is never `min`
// when the range holds two values or more.
#include <vector>

namespace Extensions {

class RangeI {
 public:
  // An empty range (max <= min) throws.
  RangeI(int min, int max);

  int GetRandom();

 private:
  std::vector<int> _elemAll;
  std::vector<int> _elemLeft;
  int _min;
  int _max;
  int _lastRandomGot;
};

}  // namespace Extensions
