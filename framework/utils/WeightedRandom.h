#pragma once
// Picks an index by weights through cumulative normalized lookups.
#include <vector>

namespace QEV {

class WeightedRandom {
 public:
  WeightedRandom() = delete;

  // Entry j is weights[j] / sum plus entry j-1. Weights that sum to 0 give
  // non-numbers; callers give positive weights.
  static std::vector<float> CalcLookups(const std::vector<float>& weights);
  // The first index whose lookup is at least the needle, by halving; 0 for
  // fewer than two entries; the last index when rounding left every lookup
  // below the needle.
  static int binary_search(float needle, const std::vector<float>& lookups);
  // -1 for no lookups; else the index for a uniform draw in [0, 1].
  static int PrecalculatedRandomW(const std::vector<float>& lookups);
  static int RandomW(const std::vector<float>& weights) { return PrecalculatedRandomW(CalcLookups(weights)); }
};

}  // namespace QEV
