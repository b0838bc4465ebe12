/*
 * Checks how Sprites.json turns paths into sprites. An entry gives either a size and a colour,
 * which makes a one-colour placeholder, or a PNG file to take the pixels from. The fixture points
 * the data root at its own temporary folder; a test writes the catalogue and any images there
 * before the first load. Unknown paths quietly give null, whereas broken entries and a malformed
 * catalogue also leave a message in the log. The last test loads what the catalogue lists without
 * setting up a folder of its own.
 */
#include "engine/resources/SpriteCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class SpriteCatalogueTest : public ::testing::Test {
 protected:
  SpriteCatalogueTest() { Resources::SetDataRoot(dir_.path().string()); }
  // The temporary stream closes at the end of the statement, so the catalogue is complete on disk
  // before a load looks for it.
  void Catalogue(const std::string& json) { std::ofstream(dir_.path() / "Sprites.json") << json; }
  void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Opening a stream does not create folders, so the ones in the path are made first.
    std::filesystem::create_directories((dir_.path() / path).parent_path());
    std::ofstream(dir_.path() / path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  testsupport::TempDir dir_;
};

TEST_F(SpriteCatalogueTest, FlatEntriesArePlaceholderRectanglesOfOneColour) {
  Catalogue(R"({"pixelsPerUnit": 50, "sprites": {
      "Sprites/Objects/Ball": {"size": [64, 32], "color": "#ff8000"},
      "Sprites/Objects/Road": {"units": [14.22, 2], "color": [0, 0, 1, 0.5], "pivot": [0, 1]},
      "Sprites/Objects/Dense": {"units": [1, 1], "pixelsPerUnit": 200},
      "Sprites/Objects/Default": {"size": [1, 1]}}})");
  Ref<Sprite> ball = SpriteCatalogue::Load("Sprites/Objects/Ball");
  ASSERT_TRUE(ball);
  // The name is the last part of the path.
  EXPECT_EQ(ball->name(), "Ball");
  EXPECT_EQ(ball->rect(), (Rect{0, 0, 64, 32}));
  EXPECT_EQ(ball->pivot(), (Vector2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(ball->pixelsPerUnit(), 50);
  EXPECT_EQ(ball->texture()->flatColor(), (Color32{255, 128, 0, 255}));
  EXPECT_EQ(SpriteCatalogue::Load("Sprites/Objects/Ball"), ball);  // one object per path

  Ref<Sprite> road = SpriteCatalogue::Load("Sprites/Objects/Road");
  ASSERT_TRUE(road);
  // Units are turned into whole pixels by the density: 14.22 * 50 = 711 and 2 * 50 = 100. Dense
  // has its own density of 200, which overrides the catalogue's 50.
  EXPECT_EQ(road->rect(), (Rect{0, 0, 711, 100}));
  EXPECT_EQ(road->pivot(), (Vector2{0, 1}));
  // The colour may also be a list of fractions; an alpha of 0.5 becomes 128.
  EXPECT_EQ(road->texture()->flatColor(), (Color32{0, 0, 255, 128}));
  EXPECT_EQ(SpriteCatalogue::Load("Sprites/Objects/Dense")->rect(), (Rect{0, 0, 200, 200}));
  EXPECT_EQ(SpriteCatalogue::Load("Sprites/Objects/Default")->texture()->flatColor(), (Color32{255, 255, 255, 255}));

  // The paths come back sorted by name, not in the order of the file, where Default stands last.
  EXPECT_EQ(SpriteCatalogue::Paths(), (std::vector<std::string>{"Sprites/Objects/Ball", "Sprites/Objects/Default",
                                                                 "Sprites/Objects/Dense", "Sprites/Objects/Road"}));
}

TEST_F(SpriteCatalogueTest, PngEntriesTakeTheirPixelsFromTheFile) {
  Ref<Texture2D> source = Texture2D::Create(3, 2);
  source->SetPixel32(0, 0, {255, 0, 0, 255});
  // Opposite corners are marked so that a flipped or mirrored image would be noticed.
  source->SetPixel32(2, 1, {0, 0, 255, 255});
  WriteFile("Sprites/Painting/Picture.png", source->EncodeToPNG());
  Catalogue(R"({"sprites": {"Sprites/Painting/Picture": {"png": "Sprites/Painting/Picture.png", "pivot": [0, 0]}}})");
  Ref<Sprite> picture = SpriteCatalogue::Load("Sprites/Painting/Picture");
  ASSERT_TRUE(picture);
  // Without a size in the entry, the sprite covers the whole 3 x 2 image. The density falls back
  // to 100 because neither the entry nor the catalogue sets one.
  EXPECT_EQ(picture->rect(), (Rect{0, 0, 3, 2}));
  EXPECT_FLOAT_EQ(picture->pixelsPerUnit(), 100);
  EXPECT_FALSE(picture->texture()->flatColor());
  EXPECT_EQ(picture->texture()->GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(picture->texture()->GetPixel32(2, 1), (Color32{0, 0, 255, 255}));
}

TEST_F(SpriteCatalogueTest, MissingPathsGiveNullAndBrokenEntriesAreLogged) {
  WriteFile("Sprites/NotAPicture.png", {'n', 'o', 'p', 'e'});
  // Each entry breaks one thing: no size, a zero side, five colour digits, a pivot with one
  // number, a zero density, a file that is absent, a file that is no image, and a path that climbs
  // out of the data root.
  Catalogue(R"({"sprites": {
      "NoSize": {"color": "#fff"},
      "ZeroSize": {"size": [0, 10]},
      "BadColor": {"size": [4, 4], "color": "#12345"},
      "BadPivot": {"size": [4, 4], "pivot": [1]},
      "BadDensity": {"size": [4, 4], "pixelsPerUnit": 0},
      "MissingPng": {"png": "Sprites/Nothing.png"},
      "BrokenPng": {"png": "Sprites/NotAPicture.png"},
      "Escaping": {"png": "../outside.png"}}})");
  LogCapture log;
  EXPECT_FALSE(SpriteCatalogue::Load("Unknown"));
  EXPECT_TRUE(log.Problems().empty());
  for (const char* path : {"NoSize", "ZeroSize", "BadColor", "BadPivot", "BadDensity", "MissingPng", "BrokenPng", "Escaping"}) {
    // Cleared each time so that the message must come from this entry's load.
    log.Clear();
    EXPECT_FALSE(SpriteCatalogue::Load(path)) << path;
    EXPECT_TRUE(log.Contains(std::string("SpriteCatalogue: sprite \"") + path + "\"")) << path;
  }
}

TEST_F(SpriteCatalogueTest, AMalformedCatalogueIsLoggedAndGivesNothing) {
  // The JSON stops in the middle of a list, so it cannot be parsed at all.
  Catalogue(R"({"sprites": [1, 2)");
  LogCapture log;
  EXPECT_FALSE(SpriteCatalogue::Load("Anything"));
  EXPECT_TRUE(SpriteCatalogue::Paths().empty());
  EXPECT_TRUE(log.Contains("SpriteCatalogue: malformed sprite catalogue"));
}

TEST(SpriteCatalogueContent, EveryCataloguedSpriteLoads) {
  LogCapture log;
  const auto paths = SpriteCatalogue::Paths();
  // Without this, an empty catalogue would pass the loop unchecked.
  EXPECT_FALSE(paths.empty());
  for (const std::string& path : paths) EXPECT_TRUE(SpriteCatalogue::Load(path)) << path;
  EXPECT_TRUE(log.Problems().empty());
}

}  // namespace
}  // namespace engine
