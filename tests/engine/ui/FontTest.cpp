/*
 * Checks that asking twice for a builtin font by name gives one shared object, while another name
 * gives another.
 */
#include <gtest/gtest.h>

#include "engine/ui/Font.h"

using namespace engine;

TEST(Font, BuiltinIsOneSharedObjectPerName) {
  Ref<Font> arial = Font::Builtin("Arial.ttf");
  ASSERT_TRUE(arial);
  EXPECT_EQ(arial->name(), "Arial.ttf");
  EXPECT_EQ(Font::Builtin("Arial.ttf"), arial);

  Ref<Font> other = Font::Builtin("Other.ttf");
  EXPECT_FALSE(other == arial);
  EXPECT_EQ(other->name(), "Other.ttf");
}
