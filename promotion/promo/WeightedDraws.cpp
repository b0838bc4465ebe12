#include "promotion/promo/WeightedDraws.h"

#include <bit>

#include "engine/core/Random.h"

namespace PromoPlugin {

WeightedDraws::WeightedDraws(std::span<const float> weights)
    : weights_(weights.size()), tree_(weights.size() + 1) {
  for (size_t i = 0; i < weights.size(); ++i) {
    // "Not above 0" also keeps a NaN weight out.
    if (!(weights[i] > 0)) continue;
    weights_[i] = weights[i];
    total_ += weights_[i];
    ++left_;
    last_ = i;
  }
  // Linear build: each node passes its sum on to its parent.
  for (size_t i = 1; i < tree_.size(); ++i) {
    tree_[i] += weights_[i - 1];
    const size_t parent = i + (i & (~i + 1));
    if (parent < tree_.size()) tree_[parent] += tree_[i];
  }
}

int WeightedDraws::Next() {
  if (left_ == 0 || !(total_ > 0)) return -1;
  const double target = static_cast<double>(engine::Random::value()) * total_;
  size_t index = FirstAbove(target);
  // Rounding in the partial sums may land on a drawn index or past the end:
  // the next one with a weight left, else the last.
  while (index < weights_.size() && !(weights_[index] > 0)) ++index;
  if (index >= weights_.size()) index = last_;
  Remove(index);
  return static_cast<int>(index);
}

size_t WeightedDraws::FirstAbove(double target) const {
  size_t position = 0;
  for (size_t step = std::bit_floor(tree_.size() - 1); step > 0; step >>= 1) {
    const size_t next = position + step;
    if (next < tree_.size() && tree_[next] <= target) {
      position = next;
      target -= tree_[next];
    }
  }
  return position;
}

void WeightedDraws::Remove(size_t index) {
  const double weight = weights_[index];
  weights_[index] = 0;
  total_ -= weight;
  for (size_t i = index + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] -= weight;
  if (--left_ == 0) {
    total_ = 0;
    return;
  }
  while (last_ > 0 && !(weights_[last_] > 0)) --last_;
}

}  // namespace PromoPlugin
