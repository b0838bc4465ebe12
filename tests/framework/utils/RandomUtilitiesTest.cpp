/*
 * Pins down the weighted draw, the shuffled list and the keyed variable store. The weighted part
 * checks the table and its search with exact values, then the draw by its shares under a fixed
 * seed. The list tests compare later hand-outs with the order copied after the first one. The
 * store is reached through static calls, so its test expects it empty at the start and empties it
 * again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/utils/BufferManager.h"
#include "framework/utils/RandomList.h"
#include "framework/utils/WeightedRandom.h"

using QEV::BufferManager;
using QEV::WeightedRandom;
using QEV::Utility::RandomList;

TEST(WeightedRandom, LookupsAndSearchAsATable) {
  // The running sums 1, 2 and 4 over the total of 4 give 0.25, 0.5 and 1, which a float holds
  // exactly, so plain equality works.
  const std::vector<float> lookups = WeightedRandom::CalcLookups({1, 1, 2});
  EXPECT_EQ(lookups, (std::vector<float>{0.25f, 0.5f, 1.0f}));
  struct Case {
    float needle;
    int index;
  };
  // The result is the first entry not below the needle: 0.5 still belongs to index 1, 0.51 to
  // index 2. Past the last entry, as with 1.5, the last index is given.
  for (const Case c :
       {Case{0.3f, 1}, Case{0.5f, 1}, Case{0.51f, 2}, Case{0.0f, 0}, Case{0.25f, 0}, Case{1.0f, 2}, Case{1.5f, 2}}) {
    EXPECT_EQ(WeightedRandom::binary_search(c.needle, lookups), c.index) << c.needle;
  }
  EXPECT_EQ(WeightedRandom::binary_search(0.9f, {0.5f}), 0);
  EXPECT_EQ(WeightedRandom::PrecalculatedRandomW({}), -1);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(WeightedRandom::PrecalculatedRandomW({1.0f}), 0);
}

TEST(WeightedRandom, DrawsFollowTheWeights) {
  engine::Random::Seed(7);
  std::vector<int> counts(3);
  for (int i = 0; i < 8000; ++i) ++counts[static_cast<size_t>(WeightedRandom::RandomW({1, 0, 3}))];
  EXPECT_EQ(counts[1], 0) << "a weight of 0 is never drawn";
  // The share is 3 of 4. Over 8000 draws its standard deviation is about 0.005, so 0.03 is a wide
  // margin.
  EXPECT_NEAR(counts[2] / 8000.0, 0.75, 0.03);
}

TEST(RandomList, HandsOutTheShuffledOrderFromTheSecondItemAndRepeatsIt) {
  engine::Random::Seed(3);
  RandomList<std::string> list{"a", "b", "c"};
  const std::string first = list.Get();
  const std::vector<std::string> shuffled(list.begin(), list.end());
  EXPECT_EQ(first, shuffled[1]);
  EXPECT_EQ(list.last_shuffled, 3);
  EXPECT_EQ(list.Get(), shuffled[2]);
  EXPECT_EQ(list.Get(), shuffled[0]);
  EXPECT_EQ(list.Get(), shuffled[1]);
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), shuffled) << "no new shuffle in the cycle";

  list.push_back("d");  // one more item: no reshuffle
  // The last hand-out was index 1, so index 2 follows and the appended item waits its turn.
  EXPECT_EQ(list.Get(), shuffled[2]);
  list.ForceShuffle();
  list.Get();
  // Without the shuffle the index would have gone from 2 to 3.
  EXPECT_EQ(list.index, 1);
  EXPECT_EQ(RandomList<int>().Get(), 0) << "the default value for an empty list";
}

TEST(RandomList, AnIndexSetFromOutsideStaysInRange) {
  RandomList<int> list{10, 20, 30};
  list.Get();
  // Stepping up from INT_MAX or negating INT_MIN would overflow an int.
  for (const int index : {-1, -2, -7, INT_MIN, INT_MAX, 5}) {
    list.index = index;
    const int item = list.Get();
    EXPECT_GE(list.index, 0) << index;
    EXPECT_LT(list.index, 3) << index;
    EXPECT_EQ(item, list[static_cast<size_t>(list.index)]);
  }
}

TEST(BufferManager, StoresByKeyAndGivesTheDefaultForAnotherType) {
  EXPECT_FALSE(BufferManager::HasBuffer());
  int owner = 0;
  BufferManager::SetVar("score", 5);
  BufferManager::SetVar(&owner, std::string("mine"));
  BufferManager::SetVar(0, 2.5f);
  EXPECT_EQ(BufferManager::GetVar<int>("score"), 5);
  EXPECT_EQ(BufferManager::GetVar<std::string>(std::string("score"), "none"), "none") << "an int is not a string";
  EXPECT_EQ(BufferManager::GetVar<std::string>(&owner), "mine");
  EXPECT_EQ(BufferManager::GetVar<float>(0), 2.5f);
  EXPECT_EQ(BufferManager::GetVar<int>("missing", 9), 9);
  BufferManager::SetVar("score", 6);
  EXPECT_EQ(BufferManager::GetVar<int>("score"), 6);
  EXPECT_EQ(BufferManager::Count(), 3u);

  BufferManager::RemoveVar("score");
  BufferManager::RemoveVar(&owner);
  EXPECT_TRUE(BufferManager::HasBuffer());
  BufferManager::RemoveVar(0);
  EXPECT_FALSE(BufferManager::HasBuffer()) << "an empty store is dropped";
  BufferManager::RemoveVar("gone");
  EXPECT_EQ(BufferManager::GetVar<int>("score", -1), -1);
}
