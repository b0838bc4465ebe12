// The list, enum, index, colour and arithmetic helpers of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/utils/EnumNames.h"
#include "game/extensions/Extensions.h"
#include "game/extensions/MathExtensions.h"

namespace gametest {
// The values have gaps and do not start at 0, so an index or a count mistaken for an enum value
// shows up in the tests.
enum class Weather { Sunny = 2, Rainy = 5, Snowy = 9 };
}
QEV_ENUM_NAMES(gametest::Weather, {gametest::Weather::Sunny, "Sunny"}, {gametest::Weather::Rainy, "Rainy"},
               {gametest::Weather::Snowy, "Snowy"});

namespace gametest {
namespace {

using Extensions::MathExtensions;
using Ext = Extensions::Extensions;

TEST(ListExtensionsTest, MakesListsOfArraysAndOfDescendingIntegers) {
  const int array[] = {4, 8, 15};
  EXPECT_EQ(Ext::ToList(array), (std::vector<int>{4, 8, 15}));
  // A count n gives n - 1 down to 0, so 3 gives 2, 1, 0. Zero and negative counts give an empty
  // list.
  EXPECT_EQ(Ext::ToListOfIntegers(3), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(Ext::ToListOfIntegers(1), (std::vector<int>{0}));
  EXPECT_TRUE(Ext::ToListOfIntegers(0).empty());
  EXPECT_TRUE(Ext::ToListOfIntegers(-4).empty());
}

TEST(ListExtensionsTest, RandomErasureTakesEachElementOnceAndShufflingKeepsTheElements) {
  std::set<std::vector<int>> orders;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    // The seed is set anew in each round, so the erasures and the shuffle that follow it draw a
    // repeatable sequence.
    engine::Random::Seed(seed);
    std::vector<int> list = {1, 2, 3, 4};
    std::vector<int> taken;
    while (!list.empty()) {
      const size_t before = list.size();
      taken.push_back(Ext::EraseRandomGot(list));
      // A fatal check, because the loop ends only when the list shrinks; an erasure that removed
      // nothing would otherwise run forever.
      ASSERT_EQ(list.size(), before - 1);
      ASSERT_EQ(std::count(list.begin(), list.end(), taken.back()), 0);
    }
    std::vector<int> shuffled = {1, 2, 3, 4};
    Ext::Shuffle(shuffled);
    orders.insert(shuffled);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4}));
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3, 4}));
  }
  // Four elements have 24 orders, so some of the 20 seeds may well coincide. The low bound allows
  // for that and still catches a shuffle that ignores the seed.
  EXPECT_GT(orders.size(), 5u) << "the seeds must give different orders";

  std::vector<int> empty;
  // Caught by hand rather than with EXPECT_THROW so that the message can be compared too.
  try {
    Ext::EraseRandomGot(empty);
    ADD_FAILURE() << "an empty list must throw";
  } catch (const engine::Exception& e) {
    EXPECT_EQ(e.Message(), "List is empty.");
  }
}

TEST(ListExtensionsTest, TheLastElementIsRemovedOrTheDefaultGivenForAnEmptyList) {
  std::vector<std::string> list = {"a", "b"};
  EXPECT_EQ(Ext::GetLastAndRemove(list), "b");
  EXPECT_EQ(list, (std::vector<std::string>{"a"}));
  EXPECT_EQ(Ext::GetLastAndRemove(list), "a");
  // An empty list gives a value-initialised element, "" here and 0 for int, where EraseRandomGot
  // throws instead.
  EXPECT_EQ(Ext::GetLastAndRemove(list), "");
  std::vector<int> numbers;
  EXPECT_EQ(Ext::GetLastAndRemove(numbers), 0);
}

TEST(ListExtensionsTest, CyclicIndexesWrapAtBothEnds) {
  const std::vector<char> five(5, 'x');
  // origin, delta, index
  const std::vector<std::tuple<int, int, int>> cases = {
      {1, -7, 4}, {4, 3, 2},  {0, 0, 0},  {0, 5, 0},  {0, -5, 0}, {2, -2, 0},        {0, -1, 4},
      {4, 1, 0},  {0, 12, 2}, {3, -13, 0}, {-12, 0, 3}, {9, 0, 4},  {INT_MAX, 1, 3}, {INT_MIN, -1, 1}};
  // The sum wraps into 0 to 4: 1 - 7 = -6 becomes 4, and an origin already out of range wraps as
  // well, -12 to 3. INT_MAX is 2 modulo 5, so one step on gives 3; adding in plain int before the
  // reduction would overflow, as would INT_MIN - 1.
  for (const auto& [origin, delta, index] : cases)
    EXPECT_EQ(Ext::GetCyclicIndexByDelta(five, origin, delta), index) << origin << " by " << delta;
  EXPECT_EQ(Ext::GetCyclicIndexByDelta(std::vector<int>{7}, 0, -3), 0);
}

TEST(ListExtensionsTest, AnEmptyListHasNoCyclicIndexAndSaysSo) {
  engine::LogCapture log;
  // -1 is not a usable index, so callers must check for it before they index the list.
  EXPECT_EQ(Ext::GetCyclicIndexByDelta(std::vector<int>{}, 0, 1), -1);
  EXPECT_EQ(Ext::GetCyclicIndexByDelta(std::vector<int>{}, 3, -2), -1);
  ASSERT_EQ(log.OfType(engine::LogType::Error).size(), 2u);
  EXPECT_TRUE(log.Contains("Extensions: GetCyclicIndexByDelta on an empty list has no index to give"));
}

TEST(EnumExtensionsTest, SizeAndRandomValuesComeFromTheNameTable) {
  // The size is the number of table entries, not the highest value, which is 9. In the overload
  // with an argument the value passed does not matter, only its type.
  EXPECT_EQ(Ext::GetEnumSize<Weather>(), 3);
  EXPECT_EQ(Ext::GetEnumSize(Weather::Rainy), 3);
  std::set<Weather> seen;
  // With even draws, the chance that 200 of them miss one of the three values is negligible, so no
  // seed is needed.
  for (int i = 0; i < 200; ++i) {
    const Weather w = Ext::GetRandomEnum<Weather>();
    ASSERT_TRUE(w == Weather::Sunny || w == Weather::Rainy || w == Weather::Snowy) << static_cast<int>(w);
    seen.insert(w);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST(ColorExtensionsTest, ColoursBecomeSixUpperCaseDigitsWithoutAlpha) {
  EXPECT_EQ(Ext::ColorToHex({255, 0, 128, 7}), "FF0080");
  EXPECT_EQ(Ext::ToHex({0x0a, 0xbc, 0x1f, 255}), "0ABC1F");
  EXPECT_EQ(Ext::ToHex({0, 0, 0, 0}), "000000");
}

TEST(ColorExtensionsTest, HexTextBecomesAColourWithOptionalAlpha) {
  // "#" and "0x" are dropped, even a "#" between digits. The first six digits give the colour, and
  // alpha is read only when exactly eight remain: seven or ten digits leave it at 255.
  const std::vector<std::pair<std::string, engine::Color32>> cases = {
      {"#FF000080", {255, 0, 0, 128}},   {"0x00FF00", {0, 255, 0, 255}},     {"00ff00", {0, 255, 0, 255}},
      {"#0x12345678", {0x12, 0x34, 0x56, 0x78}}, {"1234567", {0x12, 0x34, 0x56, 255}},
      {"123456789A", {0x12, 0x34, 0x56, 255}},   {"#ab#cd#ef", {0xab, 0xcd, 0xef, 255}}};
  engine::LogCapture log;
  for (const auto& [text, color] : cases) EXPECT_EQ(Ext::HexToColor(text), engine::Color(color)) << text;
  // Bytes are divided by 255, so 255 becomes exactly 1 and 128 becomes 128 / 255.
  EXPECT_EQ(Ext::HexToColor("#FF000080"), (engine::Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_TRUE(log.Problems().empty());
  EXPECT_EQ(Ext::ToHex({0x12, 0x9a, 0xfe, 255}), "129AFE");
}

TEST(ColorExtensionsTest, ShortOrForeignTextIsAnErrorAndGivesWhite) {
  // Length is judged after the prefix is dropped, so "0x1234" has four digits. Signs and blanks
  // fail although a lenient number parser would take them, and one bad character among the alpha
  // digits spoils the whole text.
  for (const std::string text : {"", "#", "0x", "#FFF", "12345", "0x1234", "GG0000", "12 456", "-10000", "+10000",
                                 "1234567G"}) {
    engine::LogCapture log;
    // White is also the result of a valid "FFFFFF", so only the logged error, which quotes the
    // text with its prefix, tells a failure apart.
    EXPECT_EQ(Ext::HexToColor(text), engine::Color::white()) << '"' << text << '"';
    EXPECT_EQ(log.Count("Extensions: HexToColor needs six or eight hexadecimal digits, got \"" + text + "\""), 1)
        << '"' << text << '"';
  }
}

TEST(MathExtensionsTest, TimeBySpeedAndClamping) {
  // The distance is that of a 3-4-5 triangle: 5 units at speed 2 take 2.5. The next case moves
  // along z alone, 3 / 0.5 = 6, so z counts too.
  EXPECT_FLOAT_EQ(MathExtensions::GetTimeBySpeed({1, 1, 0}, {4, 5, 0}, 2), 2.5f);
  EXPECT_FLOAT_EQ(MathExtensions::GetTimeBySpeed({0, 0, 0}, {0, 0, 3}, 0.5f), 6);
  // value, min, max, result
  const std::vector<std::tuple<float, float, float, float>> floats = {
      {1.5f, 0, 1, 1}, {-1, 0, 1, 0}, {0.3f, 0, 1, 0.3f}, {5, 10, 2, 2}, {-5, 10, 2, 2}};
  // With the bounds swapped the upper one wins: for 5 between 10 and 2, raising to 10 and then
  // capping at 2 gives 2. std::clamp leaves such bounds undefined, so it is no drop-in
  // replacement.
  for (const auto& [value, min, max, result] : floats) EXPECT_EQ(MathExtensions::Normalize(value, min, max), result);
  // Without bounds the range is 0 to 1.
  EXPECT_EQ(MathExtensions::Normalize(0.25f), 0.25f);
  EXPECT_EQ(MathExtensions::Normalize(2.0f), 1.0f);
  const std::vector<std::tuple<int, int, int, int>> ints = {{7, 0, 5, 5}, {-3, 0, 5, 0}, {4, 0, 5, 4}, {1, 9, 3, 3}};
  for (const auto& [value, min, max, result] : ints) EXPECT_EQ(MathExtensions::Normalize(value, min, max), result);
}

}  // namespace
}  // namespace gametest
