/*
 * Drives language toggles, translated texts, the language button and the sliding panel through
 * real language switches. A test first calls Offer, which writes the settings and tables, and then
 * Start, which initializes the LocalizationManager from them and begins recording loaded
 * languages. The toggle and text helpers attach components to an inactive object, because a
 * component reads its fields once the object becomes active. Switches go through a toggle press or
 * Languages::SetLanguage, and the tests then read the text, sprite or position that results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LocalizationTestSupport.h"
#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/localization/LangButton.h"
#include "framework/localization/LangToggle.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationResources.h"
#include "framework/localization/SlidingPanel.h"
#include "framework/settings/LinkerMenus.h"

namespace QEV {
namespace {

using engine::LogCapture;
using engine::SceneObject;
using engine::World;

// The panel test counts frames of this length: thirty of them make its 0.5 s slide.
constexpr float kFrame = 1.0f / 60;

// A project offering `languages` with a local table per language.
class LanguageMenu : public testing::Test {
 protected:
  // Takes the text of a JSON array, quotes included. Both tables are written whatever is offered,
  // so a hidden toggle is due to the settings and not to a missing file.
  void Offer(const std::string& languages) {
    project.Settings(R"({"available_languages": )" + languages + R"(, "locale_text_format": "JsonSingleRoot"})");
    project.Write("LanguageText/Textenglish.json", localizationtest::JsonTable("Play"));
    project.Write("LanguageText/Textrussian.json", localizationtest::JsonTable("Igrat"));
  }
  void Start(Language lang) {
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), lang);
    // Subscribed after Initialize, so `loaded` holds only what is announced from here on, not the
    // first load.
    LocalizationManager::OnLanguageLoaded() += engine::Delegate<void(Language)>::Keyed(
        this, 1, [this](Language l) { loaded.push_back(l); });
  }
  // The language is set while the object is inactive and activation comes last. The returned
  // toggle's object may be inactive again, since a toggle for a language that is not offered hides
  // itself.
  static LangToggle* MakeToggle(Language lang, engine::Transform* parent = nullptr) {
    SceneObject* object = SceneObject::CreateUI(EnumToString(lang));
    object->SetActive(false);
    if (parent) object->transform().SetParent(parent, false);
    object->AddComponent<engine::Toggle>();
    auto* toggle = object->AddComponent<LangToggle>();
    toggle->lang = lang;
    object->SetActive(true);
    return toggle;
  }
  // Returns with the object still inactive, so that the caller can set text_key or change the
  // tables before the text first looks up its string.
  template <class T>
  static T* MakeText(const std::string& sceneText) {
    SceneObject* object = SceneObject::CreateUI("Text");
    object->SetActive(false);
    object->AddComponent<engine::Text>()->SetText(sceneText);
    T* text = object->AddComponent<T>();
    return text;
  }
  // The sprite's name is what matters, as LangButton finds the language by it; the picture is a
  // plain white square.
  static engine::Ref<engine::Sprite> Flag(const std::string& name) {
    engine::Ref<engine::Sprite> sprite =
        engine::Sprite::Create(engine::Texture2D::CreateFlat(4, 4, {255, 255, 255, 255}), {0, 0, 4, 4}, {0.5f, 0.5f});
    sprite->SetName(name);
    return sprite;
  }

  localizationtest::Project project;
  std::vector<Language> loaded;
};

}  // namespace

TEST_F(LanguageMenu, TheCurrentLanguagesToggleTurnsOnQuietlyAndAnotherSwitchesTheTextsAtOnce) {
  Offer(R"(["English", "Russian"])");
  Start(Language::Russian);
  LanguageTextKey* play = MakeText<Linker::LanguageTextKey>("Play");
  play->text_key = "play_btn";
  play->gameObject().SetActive(true);
  // This text is given no key, yet it is expected to show the play_btn string like its neighbour.
  LanguageText* alias = MakeText<LanguageText>("");
  alias->gameObject().SetActive(true);
  EXPECT_EQ(play->GetComponent<engine::Text>()->text(), "Igrat");
  EXPECT_EQ(alias->GetComponent<engine::Text>()->text(), "Igrat");

  LangToggle* english = MakeToggle(Language::English);
  LangToggle* russian = MakeToggle(Language::Russian);
  // The toggles take their on state from the current language during this first step.
  World::Step(kFrame);
  EXPECT_TRUE(russian->toggle->isOn());
  EXPECT_FALSE(english->toggle->isOn());
  EXPECT_TRUE(loaded.empty()) << "the first frame shows the language without switching again";

  // The press turns the toggle on, which switches the language and refreshes both texts before it
  // returns; no frame is stepped in between.
  english->toggle->Press();
  EXPECT_EQ(LocalizationManager::GetLanguage(), Language::English);
  EXPECT_EQ(loaded, std::vector<Language>{Language::English});
  EXPECT_EQ(play->GetComponent<engine::Text>()->text(), "Play") << "in the same frame";
  EXPECT_EQ(alias->GetComponent<engine::Text>()->text(), "Play");
  english->toggle->Press();  // off: the group's business, not a switch
  EXPECT_EQ(loaded.size(), 1u);

  play->gameObject().SetActive(false);
  // Turned off first so that the press turns it on. A press that turns a toggle off switches
  // nothing, as with the English one above.
  russian->toggle->SetIsOn(false);
  russian->toggle->Press();
  EXPECT_EQ(alias->GetComponent<engine::Text>()->text(), "Igrat");
  EXPECT_EQ(play->GetComponent<engine::Text>()->text(), "Play") << "a disabled text does not listen";
}

TEST_F(LanguageMenu, MissingKeysKeepTheSceneTextOrShowTheMissingMark) {
  Offer(R"(["English", "Russian"])");
  Start(Language::English);
  LanguageTextKey* key = MakeText<LanguageTextKey>("Play");
  key->text_key = "no_such_key";
  key->gameObject().SetActive(true);
  LanguageText* alias = MakeText<LanguageText>("scene");
  // The tables are emptied after Start, so each language switch below has to read its file again
  // to see the change. The alias shows the missing mark after the return to English, where the
  // table from Start would have given it Play.
  project.Write("LanguageText/Textenglish.json", R"({"data": []})");
  project.Write("LanguageText/Textrussian.json", R"({"data": []})");
  Languages::SetLanguage(Language::Russian);
  alias->gameObject().SetActive(true);
  Languages::SetLanguage(Language::English);
  EXPECT_EQ(key->GetComponent<engine::Text>()->text(), "Play");
  EXPECT_EQ(alias->GetComponent<engine::Text>()->text(), "####");
}

TEST_F(LanguageMenu, TextsFollowATableThatBecomesCurrentAfterItsLanguage) {
  Offer(R"(["English", "Russian"])");
  Start(Language::English);
  LanguageTextKey* play = MakeText<LanguageTextKey>("");
  play->text_key = "play_btn";
  play->gameObject().SetActive(true);
  ASSERT_EQ(play->GetComponent<engine::Text>()->text(), "Play");
  // A downloaded table arrives for the current language.
  auto table = std::make_shared<LocalizationText>();
  table->data = {{"play_btn", "Start"}};
  // Hands the table over as a finished load would. The language stays English, so the text must
  // react to the new table and not to a language change.
  LocalizationManager::ResultLoadTextHandler(table, true, Language::English);
  EXPECT_EQ(play->GetComponent<engine::Text>()->text(), "Start");
}

TEST_F(LanguageMenu, WithOneLanguageTheButtonsSettingsAndOtherTogglesHide) {
  Offer(R"(["English"])");
  Start(Language::English);
  SceneObject* settings = SceneObject::CreateUI("LanguageSettings");
  SceneObject* button = SceneObject::CreateUI("LangButton");
  button->SetActive(false);
  button->AddComponent<engine::Image>();
  // The settings object has to be assigned before activation, because that is when the button
  // hides it.
  button->AddComponent<LangButton>()->parentSettings = engine::Ref<SceneObject>(settings);
  button->SetActive(true);
  EXPECT_FALSE(settings->activeSelf());
  // MakeToggle ends by activating the object, so an inactive one here means that the toggle
  // switched it off itself.
  EXPECT_FALSE(MakeToggle(Language::Russian)->gameObject().activeSelf());
  EXPECT_TRUE(MakeToggle(Language::English)->gameObject().activeSelf());
}

TEST_F(LanguageMenu, TheButtonShowsTheFlagAndNativeCaptionOfTheCurrentLanguage) {
  Offer(R"(["English", "Russian", "French"])");
  Start(Language::Russian);
  // Created before the button is activated, since the complaint about the unknown flag name is
  // logged during activation.
  LogCapture log;
  SceneObject* object = SceneObject::CreateUI("LangButton");
  object->SetActive(false);
  object->AddComponent<engine::Image>();
  auto* button = object->AddComponent<LangButton>();
  // An empty slot is skipped silently and a name that is no language is logged. The remaining
  // entries keep their index in this array, so Russian maps to 2 and not to 1.
  button->lang_array = {Flag("English"), nullptr, Flag("russian"), Flag("Klingon")};
  button->language_text = SceneObject::CreateUI("Caption")->AddComponent<engine::Text>();
  object->SetActive(true);
  EXPECT_TRUE(log.Contains("LangButton: Key are not language Klingon"));
  EXPECT_EQ(button->lang_icons,
            (std::vector<std::pair<Language, int>>{{Language::English, 0}, {Language::Russian, 2}}));
  EXPECT_EQ(button->GetButtonImage()->sprite(), button->lang_array[2]) << "lower-case names still map";
  EXPECT_EQ(button->language_text->text(), "Язык: Русский");

  Languages::SetLanguage(Language::English);
  EXPECT_EQ(button->GetButtonImage()->sprite(), button->lang_array[0]);
  EXPECT_EQ(button->language_text->text(), "Language: English");
  // French is offered but has no flag: the icon lookup is logged and leaves the sprite alone,
  // while the caption still changes.
  Languages::SetLanguage(Language::French);
  EXPECT_TRUE(log.Contains("No language icon for French"));
  EXPECT_EQ(button->GetButtonImage()->sprite(), button->lang_array[0]) << "the previous flag stays";
  EXPECT_EQ(button->language_text->text(), "Langue: Française");
  // A language without a caption of its own gets the English wording with its enum name.
  EXPECT_EQ(LangButton::GetLangText(Language::Hebrew), "Language: Hebrew");
}

TEST_F(LanguageMenu, TheSlidingMenuOpensBySizeScrollsToTheCurrentToggleAndReverses) {
  Offer(R"(["English", "Russian", "German", "French", "Spanish"])");
  Start(Language::French);
  SceneObject* menu = SceneObject::CreateUI("Menu");
  menu->SetActive(false);
  // The menu's height of 300 is the distance the slider has to travel, which the position checks
  // below rely on.
  menu->rectTransform()->SetSizeDelta({200, 300});
  SceneObject* view = SceneObject::CreateUI("Scroll");
  view->transform().SetParent(&menu->transform(), false);
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  SceneObject* content = SceneObject::CreateUI("Content");
  content->transform().SetParent(&view->transform(), false);
  content->rectTransform()->SetSizeDelta({100, 500});
  scroll->SetContent(engine::Ref<engine::RectTransform>(content->rectTransform()));
  // French is at index 3 of the five toggles, which gives the scroll position 1 - 3/4 = 0.25, with
  // 1 at the top.
  for (Language lang : {Language::English, Language::Russian, Language::German, Language::French, Language::Spanish})
    MakeToggle(lang, &content->transform());
  SceneObject* arrow = SceneObject::CreateUI("Arrow");
  auto* panel = menu->AddComponent<SlidingPanel>();
  panel->Rotator = engine::Ref<engine::RectTransform>(arrow->rectTransform());
  menu->SetActive(true);
  // One frame lets the panel collect its toggles before it is opened.
  World::Step(kFrame);
  ASSERT_EQ(panel->children.size(), 5u);
  EXPECT_FALSE(panel->sliderShown);

  const float unscrolled = scroll->verticalNormalizedPosition();
  panel->ShowMenu();
  EXPECT_TRUE(panel->isMoving);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), unscrolled) << "scrolls on the next frame";
  World::Step(kFrame);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f) << "the fourth of five: 1 - 3/4";
  // 0.5 s of game time: thirty steps of a frame, the first at once.
  World::RunFrames(27, kFrame);
  // ShowMenu took one step, the frame with the scroll check a second, and these 27 bring it to 29
  // of 30, so one is left.
  EXPECT_TRUE(panel->isMoving);
  World::Step(kFrame);
  EXPECT_FALSE(panel->isMoving);
  EXPECT_FLOAT_EQ(panel->Slider->localPosition().y, 300);
  EXPECT_FLOAT_EQ(arrow->transform().localEulerAngles().z, 180);

  // Closes the menu for eleven steps, one in the call and ten in frames, so it is still under way
  // when the next call turns it round.
  panel->ShowMenu();
  World::RunFrames(10, kFrame);
  panel->ShowMenu();  // reverses from where it is
  EXPECT_TRUE(panel->sliderShown);
  // Read after the reversal has already taken its first step; it must still be short of fully
  // open.
  const float from = panel->Slider->localPosition().y;
  EXPECT_LT(from, 300);
  // The rest of the way, at the rate that covers it in the whole duration.
  World::RunFrames(28, kFrame);
  // Again one step in the call and 28 frames, 29 of 30. A reversal takes the full duration
  // although the distance left is shorter.
  EXPECT_LT(panel->Slider->localPosition().y, 300);
  World::Step(kFrame);
  EXPECT_FLOAT_EQ(panel->Slider->localPosition().y, 300);
}
}  // namespace QEV

namespace QEV {

TEST_F(LanguageMenu, SpawningTheTogglesBuildsOnePerFlagInPlaceOfTheOldOnes) {
  Offer(R"(["English", "Russian"])");
  Start(Language::English);
  // Builds a toggle whose target graphic is a child image; SpawnToggles puts the flag sprite into
  // that image.
  const engine::Template toggleTemplate{"LangToggle",
                                        [](SceneObject& root) {
                                          auto* toggle = root.AddComponent<engine::Toggle>();
                                          SceneObject* flag = SceneObject::CreateUI("Flag");
                                          flag->transform().SetParent(&root.transform(), false);
                                          toggle->SetTargetGraphic(flag->AddComponent<engine::Image>());
                                          root.AddComponent<LangToggle>();
                                        },
                                        true, true};
  SceneObject* parent = SceneObject::CreateUI("Toggles");
  // This child must be gone afterwards, or the count below would be 3.
  SceneObject::CreateUI("Old")->transform().SetParent(&parent->transform(), false);
  SceneObject* object = SceneObject::CreateUI("LangButton");
  object->AddComponent<engine::Image>();
  auto* button = object->AddComponent<LangButton>();
  // The reverse of the offered order, so the check shows that toggles follow the flag array and
  // not the settings.
  button->lang_array = {Flag("Russian"), Flag("English")};
  button->toggles_parrent = engine::Ref<engine::Transform>(&parent->transform());
  button->toggle_template = &toggleTemplate;
  // With the icon list empty, SpawnToggles has to work out the languages from the flag names
  // itself.
  button->lang_icons.clear();
  button->SpawnToggles();

  ASSERT_EQ(parent->transform().childCount(), 2);
  const Language expected[] = {Language::Russian, Language::English};
  for (int i = 0; i < 2; ++i) {
    SceneObject& made = parent->transform().GetChild(i)->gameObject();
    EXPECT_EQ(made.name(), EnumToString(expected[i]));
    EXPECT_EQ(made.GetComponent<LangToggle>()->lang, expected[i]);
    // The graphic is held by its base type; the cast gives null if it is no image, which the next
    // check catches before the sprite is read.
    auto* flag = dynamic_cast<engine::Image*>(made.GetComponent<engine::Toggle>()->targetGraphic().get());
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->sprite(), button->lang_array[i]);
  }
}

}  // namespace QEV
