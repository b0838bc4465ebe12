/*
 * Draws an index with a chance proportional to its weight: CalcLookups builds a table of running
 * shares, and binary_search finds where a uniform draw falls in it.
 */
#include "framework/utils/WeightedRandom.h"

#include <cstddef>

#include "engine/core/Random.h"

namespace QEV {

std::vector<float> WeightedRandom::CalcLookups(const std::vector<float>& weights) {
  float sum = 0;
  for (const float w : weights) sum += w;
  std::vector<float> lookups(weights.size());
  float previous = 0;
  for (size_t j = 0; j < weights.size(); ++j) {
    lookups[j] = weights[j] / sum + previous;
    previous = lookups[j];
  }
  return lookups;
}

int WeightedRandom::binary_search(float needle, const std::vector<float>& lookups) {
  if (lookups.size() < 2) return 0;
  int low = 0;
  int high = static_cast<int>(lookups.size()) - 1;
  // Weights 1, 1, 2 give lookups 0.25, 0.5, 1. A needle of 0.3 moves high to 1, then low to 1, and
  // index 1 is returned.
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (lookups[static_cast<size_t>(middle)] < needle) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

int WeightedRandom::PrecalculatedRandomW(const std::vector<float>& lookups) {
  if (lookups.empty()) return -1;
  return binary_search(engine::Random::value(), lookups);
}

}  // namespace QEV
