/*
 * Checks how the layer list is read from SortingLayers.json under the data root and how names turn
 * into drawing positions. The fixture points the root at its own temporary folder, and a test then
 * writes its list before asking for the layers. The last test does without the fixture and writes
 * no list.
 */
#include "engine/render/SortingLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

class SortingLayerTest : public ::testing::Test {
 protected:
  SortingLayerTest() { Resources::SetDataRoot(dir_.path().string()); }
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything reads it.
  void Write(const std::string& text) { std::ofstream(dir_.path() / "SortingLayers.json") << text; }

 private:
  testsupport::TempDir dir_;
};

TEST_F(SortingLayerTest, TheProjectListGivesTheDrawingOrder) {
  Write(R"({"layers": ["Default", "Intermediate", "UI", "Foreground"]})");
  EXPECT_EQ(SortingLayer::layers(), (Names{"Default", "Intermediate", "UI", "Foreground"}));
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Default"), 0);
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("Foreground"), 3);
  // Names match by case, and one that is not found gives -1.
  EXPECT_EQ(SortingLayer::GetLayerValueFromName("foreground"), -1);
}

TEST_F(SortingLayerTest, DefaultIsAlwaysFirst) {
  Write(R"({"layers": ["Back", "Default", "Front"]})");
  // Default moves from second place to the front and the others keep their order; a list without
  // it gets it added.
  EXPECT_EQ(SortingLayer::layers(), (Names{"Default", "Back", "Front"}));
  SortingLayer::SetLayers({"A", "B"});
  EXPECT_EQ(SortingLayer::layers(), (Names{"Default", "A", "B"}));
}

TEST_F(SortingLayerTest, NoFileGivesOnlyDefault) { EXPECT_EQ(SortingLayer::layers(), (Names{"Default"})); }

TEST_F(SortingLayerTest, AMalformedFileIsLoggedAndGivesOnlyDefault) {
  LogCapture log;
  // Valid JSON, but with a string where the list belongs.
  Write(R"({"layers": "Default"})");
  EXPECT_EQ(SortingLayer::layers(), (Names{"Default"}));
  EXPECT_TRUE(log.Contains("SortingLayers: malformed layer list"));
}

TEST(SortingLayerContent, TheGamesLayersAreNamedAfterItsLayerValues) {
  EXPECT_EQ(SortingLayer::layers(), (Names{"Default", "Intermediate", "UI", "Foreground"}));
}

}  // namespace
}  // namespace engine
