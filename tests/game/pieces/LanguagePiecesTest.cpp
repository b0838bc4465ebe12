// Texts and images in two variants: Russian for Russian only.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pieces/ImageLoader.h"
#include "game/pieces/PiecesTestSupport.h"
#include "game/pieces/TextLoader.h"

namespace piecestest {
namespace {

using QEV::Language;

// One language and whether it must bring up the Russian variant; both loader tests walk the same
// table.
struct LanguageCase {
  Language language;
  bool russian;
};
// Ukrainian and None stand beside the others to show that neither a related language nor an unset
// one falls back to Russian.
const std::vector<LanguageCase> kLanguages = {
    {Language::Russian, true},    {Language::English, false}, {Language::German, false},
    {Language::Ukrainian, false}, {Language::None, false},
};

TEST_F(PiecesTest, ATextShowsRussianOnlyForRussian) {
  for (const LanguageCase& c : kLanguages) {
    SetLanguage(c.language);
    engine::SceneObject* object = engine::SceneObject::CreateUI("Label");
    // Inactive until both strings are set: the loader picks its text when enabled, so on an active
    // object it would choose before there was anything to choose from.
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    auto* loader = object->AddComponent<QEV::TextLoader>();
    loader->englishText = "Find the toys";
    loader->russianText = "Найди игрушки";
    object->SetActive(true);  // shown when enabled
    EXPECT_EQ(text->text(), c.russian ? "Найди игрушки" : "Find the toys") << static_cast<int>(c.language);

    // The loader is already enabled here, so the new pair has to reach the text within the call,
    // and it replaces the two public strings as well.
    loader->SetStrings("Well done", "Молодец");
    EXPECT_EQ(text->text(), c.russian ? "Молодец" : "Well done");
    EXPECT_EQ(loader->englishText, "Well done");
    EXPECT_EQ(loader->russianText, "Молодец");
    engine::DestroyImmediate(object);
  }
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(PiecesTest, AnImageShowsRussianOnlyForRussian) {
  // Both sprites are cut from one flat texture with different rectangles, so the check below
  // compares the sprites themselves and not their textures.
  auto texture = engine::Texture2D::CreateFlat(4, 4, engine::Color32{});
  auto english = engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f});
  auto russian = engine::Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f});
  for (const LanguageCase& c : kLanguages) {
    SetLanguage(c.language);
    engine::SceneObject* object = engine::SceneObject::CreateUI("Sign");
    object->SetActive(false);
    auto* image = object->AddComponent<engine::Image>();
    auto* loader = object->AddComponent<QEV::ImageLoader>();
    loader->enlishImage = english;
    loader->russianImage = russian;
    object->SetActive(true);
    EXPECT_EQ(image->sprite(), c.russian ? russian : english) << static_cast<int>(c.language);
    engine::DestroyImmediate(object);
  }
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(PiecesTest, LoadersWithoutTheirUiSaySo) {
  // A plain active object without Text or Image. Both messages are expected straight after
  // AddComponent, with no frame run in between.
  engine::SceneObject* object = Make("Empty");
  object->AddComponent<QEV::TextLoader>();
  object->AddComponent<QEV::ImageLoader>();
  EXPECT_TRUE(log.Contains("TextLoader: no text on \"Empty\""));
  EXPECT_TRUE(log.Contains("ImageLoader: no image on \"Empty\""));
}

}  // namespace
}  // namespace piecestest
