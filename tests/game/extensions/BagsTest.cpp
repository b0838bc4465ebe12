// The shuffled bags, the cyclic bag and the integer-range bag, driven over
// many passes and seeds: every pass hands out each element once, no element
// comes twice in a row (also across reshuffles), the cyclic bag keeps its
// order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Exception.h"
#include "engine/core/Random.h"
#include "game/extensions/CyclicList.h"
#include "game/extensions/RandomList.h"
#include "game/extensions/RangeI.h"

namespace gametest {
namespace {

using Draw = std::function<std::string()>;

// Turns bags of different types into plain functions that draw a string, so one table of cases can
// be held to the same rules over many seeds. The other tests use the bags directly and cover
// refused construction, removal and adding. A pass is as many draws as the bag has elements, and
// what an added or removed element does depends on how far the current pass has got. The random
// cases in the table share the engine's generator, which is seeded before each bag is built.
template <class Bag>
Draw Drawing(std::shared_ptr<Bag> bag) {
  // The lambda owns a share of the bag, so the bag lives as long as the draw function, and copies
  // of that function go on drawing from the same bag.
  return [bag] { return bag->Get(); };
}

struct BagCase {
  std::string name;
  // Called once per seed, so no seed starts with a bag that is already partly drawn.
  std::function<Draw()> make;  // a fresh bag, as its draw
  std::vector<std::string> elements;
  bool random = true;                 // else the order below, cycling
  std::vector<std::string> order;     // the exact draws of a cyclic bag
  // Empty means there is no such value and the check is skipped.
  std::string neverFirst;             // a value the first draw never gives
};

std::vector<BagCase> Cases() {
  const std::string fruit[] = {"apple", "pear", "plum", "fig", "kiwi"};
  return {
      {"two elements alternate", [] { return Drawing(std::make_shared<Extensions::RandomList<std::string>>(
                                          std::vector<std::string>{"A", "B"})); },
       {"A", "B"}, true, {}, ""},
      {"three elements", [] { return Drawing(std::make_shared<Extensions::RandomList<std::string>>(
                                  std::vector<std::string>{"A", "B", "C"})); },
       {"A", "B", "C"}, true, {}, ""},
      {"made from an array",
       [fruit] { return Drawing(std::make_shared<Extensions::RandomList<std::string>>(fruit)); },
       {"apple", "pear", "plum", "fig", "kiwi"}, true, {}, ""},
      {"integer range 3 to 6",
       [] {
         // The upper bound is exclusive, so 3 to 6 gives 3, 4 and 5. The lower bound is also
         // barred from being the first draw.
         auto range = std::make_shared<Extensions::RangeI>(3, 6);
         return Draw([range] { return std::to_string(range->GetRandom()); });
       },
       {"3", "4", "5"}, true, {}, "3"},
      {"integer range of two below zero",
       [] {
         // Only -2 and -1 are in range, and -2 may not come first, so every seed has to open with
         // -1.
         auto range = std::make_shared<Extensions::RangeI>(-2, 0);
         return Draw([range] { return std::to_string(range->GetRandom()); });
       },
       {"-2", "-1"}, true, {}, "-2"},
      {"cyclic, reverse insertion order", [] { return Drawing(std::make_shared<Extensions::CyclicList<std::string>>(
                                               std::vector<std::string>{"A", "B", "C"})); },
       {"A", "B", "C"}, false, {"C", "B", "A"}, ""},
  };
}

TEST(BagsTest, EveryPassHandsOutEachElementOnceAndNothingComesTwiceInARow) {
  constexpr int kPasses = 40;
  for (const BagCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::set<std::string> firstDraws;
    for (uint64_t seed = 1; seed <= 25; ++seed) {
      engine::Random::Seed(seed);
      Draw draw = c.make();
      std::vector<std::string> draws;
      for (size_t i = 0; i < kPasses * c.elements.size(); ++i) draws.push_back(draw());

      for (size_t pass = 0; pass < kPasses; ++pass) {
        const size_t n = c.elements.size();
        // The slice is half open: with three elements, pass 2 covers draws 6 to 8.
        std::vector<std::string> got(draws.begin() + static_cast<long>(pass * n),
                                     draws.begin() + static_cast<long>((pass + 1) * n));
        if (!c.random) {
          ASSERT_EQ(got, c.order) << "pass " << pass;
          continue;
        }
        // Sorting removes the order, so equality means each element came exactly once; a repeat
        // would have pushed another element out of the slice.
        std::sort(got.begin(), got.end());
        std::vector<std::string> all = c.elements;
        std::sort(all.begin(), all.end());
        ASSERT_EQ(got, all) << "pass " << pass << ", seed " << seed;
      }
      // Runs over the whole list and not pass by pass, so it also compares the last draw of one
      // pass with the first of the next, such as draws 2 and 3 for three elements.
      for (size_t i = 1; i < draws.size(); ++i) ASSERT_NE(draws[i], draws[i - 1]) << "draw " << i << ", seed " << seed;
      if (!c.neverFirst.empty()) {
        EXPECT_NE(draws.front(), c.neverFirst) << "seed " << seed;
      }
      firstDraws.insert(draws.front());
    }
    // The random bags really are random: the seeds give different first draws.
    if (c.random) {
      // Across the 25 seeds every permitted element must have come first at least once: three for
      // the bag of A, B and C, two for the range 3 to 6, one for the range -2 to 0.
      EXPECT_EQ(firstDraws.size(), c.elements.size() - (c.neverFirst.empty() ? 0 : 1));
    }
  }
}

TEST(BagsTest, TooFewElementsOrAnEmptyRangeThrowWithTheirMessages) {
  const std::string list = "Received list contains one or none elements.";
  const std::string range = "Max random is less or equals min.";
  // The last range runs from the largest int down to the smallest. Its difference does not fit an
  // int and would wrap to 1, so the bounds have to be compared without a plain int subtraction.
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[] { Extensions::RandomList<int>(std::vector<int>{}); }, list},
      {[] { Extensions::RandomList<int>(std::vector<int>{7}); }, list},
      {[] { Extensions::CyclicList<int>(std::vector<int>{7}); }, list},
      {[] { Extensions::RangeI(5, 5); }, range},
      {[] { Extensions::RangeI(6, 5); }, range},
      {[] { Extensions::RangeI(2147483647, -2147483647 - 1); }, range},
  };
  for (const auto& [make, message] : cases) {
    try {
      make();
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no exception for " << message;
    } catch (const engine::Exception& e) {
      EXPECT_EQ(e.Message(), message);
    }
  }
}

TEST(BagsTest, ABagOfTwoRefusesRemovalAndKeepsAlternating) {
  Extensions::RandomList<std::string> bag({"A", "B"});
  // With one element left, a draw could only repeat the last one, so the bag keeps both and the
  // call returns without an exception.
  bag.Remove("A");
  EXPECT_EQ(bag.Count(), 2);
  std::string last = bag.Get();
  for (int i = 0; i < 10; ++i) {
    const std::string next = bag.Get();
    EXPECT_NE(next, last);
    last = next;
  }
}

TEST(BagsTest, ARemovedElementNeverComesAgainNotEvenInTheCurrentPass) {
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    engine::Random::Seed(seed);
    Extensions::RandomList<std::string> bag({"A", "B", "C", "D"});
    const std::string first = bag.Get();
    // If D was drawn first, C is removed instead, so the removed element is never the one already
    // handed out.
    const std::string removed = first == "D" ? "C" : "D";  // still in the current pass
    bag.Remove(removed);
    // An unknown value changes nothing: four elements less the one real removal leaves three.
    bag.Remove("missing");
    EXPECT_EQ(bag.Count(), 3);
    // Two draws finish the current pass, and the other 28 reach into a tenth pass after it, so
    // refills are covered as well.
    for (int i = 0; i < 30; ++i) ASSERT_NE(bag.Get(), removed) << "seed " << seed;
  }
}

TEST(BagsTest, AnAddedElementJoinsTheCurrentPass) {
  Extensions::RandomList<std::string> random({"A", "B"});
  const std::string first = random.Get();
  random.Add("C");
  EXPECT_EQ(random.Count(), 3);
  // One of A and B is still due and C joins it, so these two draws finish the pass in either
  // order.
  std::vector<std::string> rest = {random.Get(), random.Get()};
  std::sort(rest.begin(), rest.end());
  EXPECT_EQ(rest, (std::vector<std::string>{first == "A" ? "B" : "A", "C"}));

  Extensions::CyclicList<std::string> cyclic({"A", "B", "C"});
  EXPECT_EQ(cyclic.Get(), "C");
  cyclic.Add("D");
  std::vector<std::string> draws;
  for (int i = 0; i < 7; ++i) draws.push_back(cyclic.Get());
  // C is already out when D is added, so D goes ahead of the waiting B and A. The next pass is
  // then the whole bag in reverse insertion order: D, C, B, A.
  EXPECT_EQ(draws, (std::vector<std::string>{"D", "B", "A", "D", "C", "B", "A"}));
}

TEST(BagsTest, AnElementAddedBetweenPassesComesInTheNextFullPassOnly) {
  // Before the first draw and after a finished pass the next pass is the
  // whole bag, so the cyclic order holds and nothing comes twice in a row.
  Extensions::CyclicList<std::string> fresh({"A", "B", "C"});
  fresh.Add("D");
  std::vector<std::string> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(fresh.Get());
  // Four draws make up the first pass, and the fifth opens the second with D again.
  EXPECT_EQ(draws, (std::vector<std::string>{"D", "C", "B", "A", "D"}));

  Extensions::CyclicList<std::string> finished({"A", "B"});
  finished.Get();
  finished.Get();
  finished.Add("C");
  draws.clear();
  for (int i = 0; i < 4; ++i) draws.push_back(finished.Get());
  // If C had been put into the finished pass, it would have come out alone and then again at the
  // head of the next pass, giving C, C, B, A.
  EXPECT_EQ(draws, (std::vector<std::string>{"C", "B", "A", "C"}));
}

}  // namespace
}  // namespace gametest
