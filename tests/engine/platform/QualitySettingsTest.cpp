/*
 * Checks that the quality level stays an index into the list of names: with six names, -3 becomes
 * 0 and 99 becomes 5. The settings are static and the test is one sequence, so each step builds on
 * the level and list left by the one before.
 */
#include "engine/platform/QualitySettings.h"

#include <gtest/gtest.h>

#include "engine/core/Exception.h"

using namespace engine;

namespace {

TEST(QualitySettings, LevelsAreClampedToTheNamesList) {
  ASSERT_EQ(QualitySettings::names().size(), 6u);
  EXPECT_EQ(QualitySettings::names().front(), "Very Low");
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);

  QualitySettings::SetQualityLevel(2, false);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_FALSE(QualitySettings::lastChangeWasExpensive());
  QualitySettings::SetQualityLevel(-3);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_TRUE(QualitySettings::lastChangeWasExpensive());
  QualitySettings::SetQualityLevel(99);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);

  // Level 5 does not exist in a list of three, so it drops to the last index, 2.
  QualitySettings::SetNames({"Fast", "Good", "Best"});  // a shorter list pulls the level in
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  QualitySettings::SetQualityLevel(1);
  QualitySettings::SetNames({"A", "B", "C", "D"});  // a level in range stays
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  // An empty list would leave no valid level; it is refused and the four names stay.
  EXPECT_THROW(QualitySettings::SetNames({}), ArgumentException);
  EXPECT_EQ(QualitySettings::names().size(), 4u);
}

}  // namespace
