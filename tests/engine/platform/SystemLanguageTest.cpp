/*
 * Pins the numbers behind the language enum and the way from a language to its name and back.
 * Parsing ignores case, as "german" shows. A name that is not in the list gives nullopt, whereas
 * "Unknown" is a language of its own.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

TEST(SystemLanguage, NamesAndNumbersAreTheFixedOnes) {
  const std::vector<std::pair<SystemLanguage, int>> fixed = {
      {SystemLanguage::None, 0},     {SystemLanguage::Arabic, 1},   {SystemLanguage::Belarusian, 3},
      {SystemLanguage::English, 10}, {SystemLanguage::Finnish, 13}, {SystemLanguage::Russian, 30},
      {SystemLanguage::Spanish, 34}, {SystemLanguage::Vietnamese, 39}, {SystemLanguage::Hindi, 50}};
  for (const auto& [language, number] : fixed) {
    EXPECT_EQ(static_cast<int>(language), number) << ToString(language);
    EXPECT_EQ(ParseSystemLanguage(ToString(language)), language) << ToString(language);
  }
  EXPECT_EQ(ParseSystemLanguage("german"), SystemLanguage::German);
  EXPECT_EQ(ParseSystemLanguage("Unknown"), SystemLanguage::Unknown);
  EXPECT_EQ(ParseSystemLanguage("Klingon"), std::nullopt);
  EXPECT_EQ(ParseSystemLanguage(""), std::nullopt);
  // The numbers have gaps, and 2 is one of them; ToString answers with a question mark.
  EXPECT_STREQ(ToString(static_cast<SystemLanguage>(2)), "?");
}

}  // namespace
}  // namespace engine
