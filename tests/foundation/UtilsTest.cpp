/*
 * These tests pin down the exact results of the foundation helpers: the text and trace of a logged
 * exception, MD5 digests, conversion between enums and text, shuffling, list printing, speed
 * calculation and copying with an added element. Most are tables of inputs with their expected
 * results. Two small enums declared here, one plain and one made of flags, are registered with the
 * name macros so that both ways of parsing and printing can be tried. The shuffle tests also watch
 * the engine's count of random draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/app/ScreenResolution.h"
#include "foundation/utils/CatchedException.h"
#include "foundation/utils/EnumNames.h"
#include "foundation/utils/Utils.h"

using QEV::Utils;

namespace {

enum class Language { Russian = 0, English = 1, German = 2 };
// Each flag is a bit of its own, so a combination is a sum without overlap: Small with Rewarded is
// 5, which has no name of its own.
enum class AdType : unsigned { None = 0, Small = 1, Interstitial = 2, Rewarded = 4 };
constexpr AdType operator|(AdType a, AdType b) {
  return static_cast<AdType>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

namespace game {
// It sits in a namespace so that its logged name shows whether the qualification is stripped: the
// expected line says LevelError alone.
struct LevelError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace game

}  // namespace

// The choice of macro decides how commas are read: Language takes one name only, while AdType
// combines several.
QEV_ENUM_NAMES(Language, {Language::Russian, "Russian"}, {Language::English, "English"},
               {Language::German, "German"});
QEV_FLAG_ENUM_NAMES(AdType, {AdType::None, "None"}, {AdType::Small, "Small"},
                    {AdType::Interstitial, "Interstitial"}, {AdType::Rewarded, "Rewarded"});

TEST(LogException, WritesTheSystemsExceptionFormat) {
  // This ending is cut from the trace lines that carry it. The Loader line ends differently, with
  // an offset before "in", and is expected to stay whole.
  const std::string marker = " (at <00000000000000000000000000000000>:0)";
  engine::InvalidOperationException withTrace("bad state");
  withTrace.SetStackTrace("  at Loader.Load () [0x00001] in <00000000000000000000000000000000>:0\n"
                          "  at Game.Start ()" + marker + "\n  at Map.Open ()" + marker);
  withTrace.SetSource("Loader");

  struct Case {
    const char* name;
    // An exception_ptr keeps the real type of what was thrown, which the logged line needs; a
    // stored std::exception would be sliced to its base.
    std::exception_ptr error;
    std::string prefix;
    std::string message;
    std::string trace;
    std::string source;
  };
  // The message is prefix, space, type, " - " and text, so an empty prefix leaves a leading space.
  // The trace closes with "^^^" on a line of its own, and for an exception without a trace that is
  // all there is.
  const std::vector<Case> cases = {
      {"engine exception with a stack trace", std::make_exception_ptr(withTrace), "NextFrameCall",
       "NextFrameCall InvalidOperationException - bad state",
       "  at Loader.Load () [0x00001] in <00000000000000000000000000000000>:0\n"
       "  at Game.Start ()\n  at Map.Open ()\n^^^",
       "Loader"},
      {"std exception, empty prefix", std::make_exception_ptr(std::out_of_range("index 3")), "",
       " out_of_range - index 3", "\n^^^", ""},
      {"exception type in a namespace", std::make_exception_ptr(game::LevelError("no level")), "SafeEvent",
       "SafeEvent LevelError - no level", "\n^^^", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    try {
      std::rethrow_exception(c.error);
    } catch (const std::exception& e) {
      Utils::LogException(e, c.prefix);
      EXPECT_EQ(QEV::CatchedException(c.prefix, e).Source(), c.source);
    }
    auto entries = log.Entries();
    // This stops the test if nothing was logged, as entries[0] is read next.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Exception);
    EXPECT_EQ(entries[0].message, c.message);
    EXPECT_EQ(entries[0].stackTrace, c.trace);
  }
}

TEST(Md5Sum, MatchesReferenceDigests) {
  struct Case {
    // The view carries its length, so the case with a zero byte in the middle keeps all 3 bytes;
    // built from the literal alone it would end after "a".
    std::string_view text;
    const char* digest;
  };
  // RFC 1321 appendix A.5, then bytes the C string functions would cut or mangle.
  const std::vector<Case> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string_view("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "8a669e9418750c81ab90ae159a8ec410"},
  };
  // A failure prints the size instead of the text, since some texts hold bytes that do not print
  // well.
  for (const Case& c : cases) EXPECT_EQ(Utils::Md5Sum(c.text), c.digest) << "text of " << c.text.size() << " bytes";
}

// Names match whole, whatever their case and with blanks around them trimmed. A number counts only
// if a value with a name has it: "2" gives German, "3" the fallback.
TEST(ToEnum, TakesNamesAndNamedNumbersOnly) {
  struct Case {
    std::string_view text;
    Language expected;
  };
  // Cases that should parse expect one of the other two languages, so a fallback cannot pass for a
  // success.
  const Language fallback = Language::Russian;
  const std::vector<Case> cases = {
      {"english", Language::English},
      {"  GERMAN\t", Language::German},
      {"Klingon", fallback},
      {"Eng", fallback},
      {"2", Language::German},
      {"+1", Language::English},
      {"3", fallback},
      {"-1", fallback},
      {"1x", fallback},
      {"English, German", fallback},  // commas combine flag names only
      {"", fallback},
      {std::string_view(), fallback},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utils::ToEnum(c.text, fallback), c.expected) << "\"" << c.text << "\"";
}

// Parts are trimmed and joined bit by bit, so a repeat does no harm: "Small,Rewarded , Small" is
// 1, 4 and 1 again, which gives 5. One bad part fails the whole text, even the empty one after a
// trailing comma. A number may hold named bits only: 6 is 2 and 4, but 9 is 1 and the unnamed 8.
TEST(ToEnum, CombinesFlagNamesAndTakesOnlyFlagNumbers) {
  struct Case {
    std::string_view text;
    AdType expected;
  };
  // The fallback is not zero, so "0" read as None stands apart from an empty text that failed.
  const AdType fallback = AdType::Rewarded;
  const std::vector<Case> cases = {
      {"small, interstitial", AdType::Small | AdType::Interstitial},
      {"Small,Rewarded , Small", AdType::Small | AdType::Rewarded},
      {"Small,", fallback},
      {"Small, Banner", fallback},
      {"6", AdType::Interstitial | AdType::Rewarded},
      {"0", AdType::None},
      {"8", fallback},
      {"9", fallback},
      {"-1", fallback},
      {"", fallback},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utils::ToEnum(c.text, fallback), c.expected) << "\"" << c.text << "\"";
}

TEST(EnumToString, GivesNamesJoinedForFlagsAndNumbersOtherwise) {
  EXPECT_EQ(QEV::EnumToString(Language::German), "German");
  EXPECT_EQ(QEV::EnumToString(static_cast<Language>(7)), "7");
  EXPECT_EQ(QEV::EnumToString(AdType::None), "None");
  // The names come out in the order of the flags, not as written here, since the combined value
  // keeps no order.
  EXPECT_EQ(QEV::EnumToString(AdType::Rewarded | AdType::Small), "Small, Rewarded");
  // One bit without a name turns the whole value into its number, 1 + 8 = 9, and Small is not
  // named.
  EXPECT_EQ(QEV::EnumToString(AdType::Small | static_cast<AdType>(8)), "9");
}

TEST(ShuffleThis, ShortListsDrawNothingAndLongerOnesArePermuted) {
  for (std::vector<int> list : {std::vector<int>{}, std::vector<int>{42}}) {
    // The count only ever serves as a difference, so draws made by earlier tests do not matter.
    const auto before = engine::Random::drawCount();
    const auto original = list;
    Utils::ShuffleThis(list);
    EXPECT_EQ(list, original);
    EXPECT_EQ(engine::Random::drawCount(), before);
  }

  std::vector<int> list(20);
  std::iota(list.begin(), list.end(), 0);
  const auto original = list;
  const auto before = engine::Random::drawCount();
  Utils::ShuffleThis(list);
  // Twenty elements take 19 draws, one fewer than the length, because the last one left has
  // nowhere else to go.
  EXPECT_EQ(engine::Random::drawCount() - before, 19u);
  // This would fail only if the shuffle happened to return the starting order, which is next to
  // impossible with 20 distinct values.
  EXPECT_NE(list, original);
  EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin()));
}

TEST(Shuffle, CopiesOrShufflesTheArrayItself) {
  std::vector<int> array(20);
  std::iota(array.begin(), array.end(), 0);
  const auto original = array;

  // Without the second argument the source stays as it was; with false, below, the array itself is
  // reordered and the result equals it.
  const auto copy = Utils::Shuffle(array);
  EXPECT_EQ(array, original);
  EXPECT_TRUE(std::is_permutation(copy.begin(), copy.end(), original.begin()));

  const auto same = Utils::Shuffle(array, false);
  EXPECT_NE(array, original);
  EXPECT_EQ(same, array);
}

TEST(Utils, ConvertToStringListsIndexAndText) {
  EXPECT_EQ(Utils::ConvertToString(std::vector<std::string>{"a", "bc"}), "Length = 2\n0:\ta\n1:\tbc\n");
  EXPECT_EQ(Utils::ConvertToString(std::vector<int>{}), "Length = 0\n");
  // Floats are printed without padding zeros, so -2.0 becomes -2, and enum values go by their
  // names.
  EXPECT_EQ(Utils::ConvertToString(std::vector<float>{1.5f, -2.0f}), "Length = 2\n0:\t1.5\n1:\t-2\n");
  EXPECT_EQ(Utils::ConvertToString(std::vector<Language>{Language::English}), "Length = 1\n0:\tEnglish\n");
}

TEST(Utils, CalcMultiplierIsASpeedWhateverTheDirection) {
  // The result is the distance over the time: 0.75 / 0.5 = 1.5 either way round. For the vectors
  // the difference is (3, -4, 0), of length 5, and 5 / 2 = 2.5.
  EXPECT_FLOAT_EQ(Utils::CalcMultiplier(1.0f, 0.25f, 0.5f), 1.5f);
  EXPECT_FLOAT_EQ(Utils::CalcMultiplier(0.25f, 1.0f, 0.5f), 1.5f);
  EXPECT_FLOAT_EQ(Utils::CalcMultiplier(engine::Vector3(1, 1, 0), engine::Vector3(4, -3, 0), 2.0f), 2.5f);
}

TEST(Utils, CopyAndAddToEndLeavesTheSourceAlone) {
  const std::vector<int> source{1, 2};
  EXPECT_EQ(Utils::CopyAndAddToEnd(source, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(source, (std::vector<int>{1, 2}));
  EXPECT_EQ(Utils::CopyAndAddToEnd(std::vector<int>{}, 3), (std::vector<int>{3}));
}

TEST(Utils, CopyAndAddToEndMakesAScreenResolutionFromItsFields) {
  const std::vector<QEV::ScreenResolution> source{{1920, 1080, 1}};
  // The three numbers become the width, height and scale of one new entry at the end.
  const auto copy = Utils::CopyAndAddToEnd(source, 1280, 720, 2);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[0].width, 1920);
  EXPECT_EQ(copy[1].width, 1280);
  EXPECT_EQ(copy[1].height, 720);
  EXPECT_EQ(copy[1].scale, 2);
  EXPECT_EQ(source.size(), 1u);
  // An empty source is accepted and gives a list of just the new entry.
  ASSERT_EQ(Utils::CopyAndAddToEnd({}, 640, 480, 3).size(), 1u);
}
