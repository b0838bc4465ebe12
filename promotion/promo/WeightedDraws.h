#pragma once
// Weighted draws without replacement: each draw gives an index with a chance
// proportional to its weight among the indexes not drawn yet, and weights of
// 0 or less never come. A draw takes one uniform value of the engine's random
// source and walks the running sums as the promo order's draw does, through
// a tree of partial sums: O(log n) a draw, so ordering n items costs
// O(n log n), not the O(n²) of walking the whole list at every draw.
#include <cstddef>
#include <span>
#include <vector>

namespace PromoPlugin {

class WeightedDraws {
 public:
  explicit WeightedDraws(std::span<const float> weights);

  // The next index, or -1 when no positive weight is left.
  int Next();

 private:
  // The first index whose running sum of weights is above `target`; the
  // size when there is none.
  size_t FirstAbove(double target) const;
  void Remove(size_t index);

  std::vector<double> weights_;
  // Fenwick tree: node i (1-based) holds the sum of the weights in
  // (i - lowest set bit of i, i].
  std::vector<double> tree_;
  double total_ = 0;
  size_t left_ = 0;
  // The highest index with a weight left; a value of exactly 1, or rounding
  // at the end of the sums, gives it.
  size_t last_ = 0;
};

}  // namespace PromoPlugin
