// Weighted draws without replacement: each positive weight once, in a
// random order whose chances follow the weights; nothing else ever.
#include "promotion/promo/WeightedDraws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Random.h"

namespace {

using PromoPlugin::WeightedDraws;

std::vector<int> Order(const std::vector<float>& weights) {
  WeightedDraws draws(weights);
  std::vector<int> order;
  for (int index = draws.Next(); index >= 0; index = draws.Next()) order.push_back(index);
  return order;
}

TEST(WeightedDrawsTest, ChancesFollowTheWeightsAndOnlyPositiveWeightsComeEachOnce) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> weights{1, -5, 0, 3, nan};
  engine::Random::Seed(7);
  std::vector<int> first(weights.size());
  for (int round = 0; round < 4000; ++round) {
    const std::vector<int> order = Order(weights);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_NE(order[0], order[1]);
    for (int index : order) EXPECT_TRUE(index == 0 || index == 3) << index;
    ++first[static_cast<size_t>(order[0])];
  }
  EXPECT_NEAR(first[0] / 4000.0, 0.25, 0.03);
  EXPECT_NEAR(first[3] / 4000.0, 0.75, 0.03);

  // The second place follows the weights left: 2, 1 and 1 of which the
  // first went first.
  engine::Random::Seed(11);
  int secondIsTwo = 0;
  int rounds = 0;
  for (int round = 0; round < 8000; ++round) {
    const std::vector<int> order = Order({2, 1, 1});
    if (order[0] != 0) continue;
    ++rounds;
    secondIsTwo += order[1] == 2;
  }
  EXPECT_NEAR(static_cast<double>(secondIsTwo) / rounds, 0.5, 0.04);

  EXPECT_TRUE(Order({}).empty());
  EXPECT_TRUE(Order({0, -1, nan}).empty());
}

TEST(WeightedDrawsTest, AHugeSetIsOrderedWholeWithEveryPositiveItemOnce) {
  // The size of a promo answer at its 1 MiB cap, weights of very different
  // sizes, every third one out.
  std::vector<float> weights(46070);
  for (size_t i = 0; i < weights.size(); ++i)
    weights[i] = i % 3 == 2 ? 0.0f : std::pow(10.0f, static_cast<float>(i % 7) - 3);
  engine::Random::Seed(3);
  const std::vector<int> order = Order(weights);
  std::vector<int> seen(weights.size());
  for (int index : order) ++seen[static_cast<size_t>(index)];
  for (size_t i = 0; i < weights.size(); ++i) ASSERT_EQ(seen[i], weights[i] > 0 ? 1 : 0) << i;
}

}  // namespace
