/*
 * Adds the shared menus to a scene, chosen by its name: settings and quit for the main menu, quit
 * alone for the map, pause for a level. Pause and settings each get a canvas with an opening
 * button and a dialogue. Most parts that read their fields on waking are built on an inactive
 * object, filled in and only then activated, and that order must be kept when adding to them.
 * Button listeners hold engine references and test them before use.
 */
#include "content/scenes/SceneMenus.h"

#include <set>

#include "audio/AudioToggle.h"
#include "content/scenes/Captions.h"
#include "engine/core/Math.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/SpriteCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "foundation/ui/CanvasConstructor.h"
#include "foundation/utils/EnumNames.h"
#include "framework/localization/LangButton.h"
#include "framework/localization/LangToggle.h"
#include "framework/localization/Languages.h"
#include "framework/settings/LinkerMenus.h"
#include "framework/ui/PauseButtons.h"

namespace content::scenes {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector4;
using QEV::CanvasConstructor;

// Above every scene's own canvases, below the fade and the service panels.
constexpr int kMenuCanvasOrder = 40;

// The scenes that are not levels: the start, the menus, the stories and the
// service scenes.
bool IsLevelScene(const std::string& scene) {
  // A scene counts as a level unless it is ruled out here, so a new menu or service scene must
  // join this set or it gets the pause button.
  static const std::set<std::string> others = {"InitScene", "MainMenu", "Map", "HiddenInfo", "RateMeScene",
                                               "HomeADSBox"};
  static const std::string cutscene = "CutScene";
  // Tests whether the name ends in "CutScene". "NecessaryThingsCutScene" has 23 letters, so the
  // last 8 are compared from index 15. The length test keeps that start from wrapping below zero,
  // and being strict it does not match the bare name "CutScene".
  const bool isCutscene = scene.size() > cutscene.size() &&
                          scene.compare(scene.size() - cutscene.size(), cutscene.size(), cutscene) == 0;
  return !isCutscene && others.count(scene) == 0;
}

// The zero rectangle means no offsets, so the image fills exactly the part of the parent that the
// anchor gives as left, bottom, right and top.
SceneObject* AddImage(const std::string& name, engine::Transform* parent, Vector4 anchor, const std::string& sprite) {
  SceneObject* object = CanvasConstructor::AddObject(name, parent, anchor, Rect{0, 0, 0, 0});
  auto* image = object->AddComponent<engine::Image>();
  image->SetSprite(engine::SpriteCatalogue::Load(sprite));
  return object;
}

// Makes an image that is its own button graphic, and returns the handler rather than the object so
// the caller can set the handler's fields.
template <class Handler>
Handler* AddHandledButton(const std::string& name, engine::Transform* parent, Vector4 anchor,
                          const std::string& sprite) {
  SceneObject* object = AddImage(name, parent, anchor, sprite);
  object->AddComponent<engine::Button>()->SetTargetGraphic(object->GetComponent<engine::Image>());
  return object->AddComponent<Handler>();
}

// The text given is shown from the start, while the key goes to a LanguageTextKey on the same
// object. The size is fixed at 40 because best fit is off, so a long translation is not shrunk.
engine::Text* AddTitle(engine::Transform* parent, const std::string& key, const std::string& text) {
  engine::Text* title = CanvasConstructor::AddText(parent, Vector4{0.05f, 0.78f, 0.95f, 0.95f}, Rect{0, 0, 0, 0});
  title->gameObject().SetName("Title");
  title->SetResizeTextForBestFit(false);
  title->SetFontSize(40);
  title->SetRaycastTarget(false);
  title->SetText(text);
  title->gameObject().AddComponent<QEV::LanguageTextKey>()->text_key = key;
  return title;
}

// A dialogue holder over the whole canvas: the dimmed "Blocker" whose tap
// closes it, and the "Pannel" in the middle. Built inactive; the caller
// fills the panel and then activates the holder.
template <class Panel>
Panel* AddDialogue(const std::string& name, RectTransform* canvas, RectTransform*& pannel) {
  SceneObject* holder = CanvasConstructor::AddObject(name, canvas, Vector4{0, 0, 1, 1}, Rect{0, 0, 0, 0});
  holder->SetActive(false);
  // Created before the panel, so it lies beneath it: taps on the panel do not reach the blocker,
  // while taps around it do.
  SceneObject* blocker = CanvasConstructor::AddObject("Blocker", &holder->transform(), Vector4{0, 0, 1, 1},
                                                      Rect{0, 0, 0, 0});
  blocker->AddComponent<engine::Image>()->SetColor(engine::Color{0, 0, 0, 0.5f});
  SceneObject* box = AddImage("Pannel", &holder->transform(), Vector4{0.28f, 0.22f, 0.72f, 0.78f},
                              "Sprites/UI/DialoguePanel");
  // Hands the box back through the caller's pointer, which is not usable as a parent before this
  // call.
  pannel = box->rectTransform();
  auto* panel = holder->AddComponent<Panel>();
  panel->pannel = engine::Ref<RectTransform>(pannel);
  panel->blocker = engine::Ref<SceneObject>(blocker);
  return panel;
}

// Builds one icon that switches sound, music or vibration, as the given type says. The object
// wakes only at the end, with its type, cross and listener in place.
void AddAudioToggle(const std::string& name, const std::string& caption, engine::Transform* parent, Vector4 anchor,
                    const std::string& sprite, QEV::Audio::AudioToggle::Toggles type) {
  SceneObject* object = AddImage(name, parent, anchor, sprite);
  object->SetActive(false);  // the type is read when it wakes
  auto* toggle = object->AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(object->GetComponent<engine::Image>());
  // The cross over the icon shows while the thing is switched off.
  SceneObject* off = AddImage("Off", &object->transform(), Vector4{0, 0, 1, 1}, "Sprites/UI/OffMark");
  off->GetComponent<engine::Image>()->SetRaycastTarget(false);
  off->SetActive(false);
  engine::Ref<SceneObject> mark(off);
  // On means switched off here: isOn true shows the cross. The listener is added before the object
  // wakes, so a change made on waking reaches the cross too.
  toggle->onValueChanged.Add([mark](bool isOn) {
    if (mark) mark->SetActive(isOn);
  });
  object->AddComponent<QEV::Audio::AudioToggle>()->ToggleType = type;
  AddCaption(*object, caption);
  object->SetActive(true);
}

// A language's flag, named after the language as the language button reads it.
engine::Ref<engine::Sprite> Flag(QEV::Language lang) {
  engine::Ref<engine::Sprite> art = engine::SpriteCatalogue::Load("Sprites/UI/Flags/" + QEV::EnumToString(lang));
  // Without art the flag is an empty reference, which callers still put in their list and on the
  // toggle's image.
  if (!art) return {};
  // A new sprite over the same texture takes the language's name, so the loaded sprite keeps its
  // own.
  engine::Ref<engine::Sprite> flag = engine::Sprite::Create(art->texture(), art->rect(), art->pivot(),
                                                            art->pixelsPerUnit());
  flag->SetName(QEV::EnumToString(lang));
  return flag;
}

// The language button and, above it, the menu that slides out of it with
// one toggle per offered language.
void AddLanguageMenu(RectTransform* pannel) {
  SceneObject* area = CanvasConstructor::AddObject("Language", pannel, Vector4{0.1f, 0.08f, 0.9f, 0.36f},
                                                   Rect{0, 0, 0, 0});
  // The whole area sleeps until the language button at the end has its flags and its parent.
  area->SetActive(false);

  SceneObject* menu = CanvasConstructor::AddObject("LanguageMenu", &area->transform(), Vector4{0.55f, 0, 1, 1},
                                                   Rect{0, 0, 0, 0});
  menu->AddComponent<engine::Image>()->SetColor(engine::Color{1, 1, 1, 0.9f});
  SceneObject* view = CanvasConstructor::AddObject("Scroll", &menu->transform(), Vector4{0, 0, 1, 1},
                                                   Rect{0, 0, 0, 0});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  SceneObject* content = CanvasConstructor::AddObject("Content", &view->transform(), Vector4{0, 0, 1, 1},
                                                      Rect{0, 0, 0, 0});
  scroll->SetContent(engine::Ref<RectTransform>(content->rectTransform()));
  auto* group = content->AddComponent<engine::ToggleGroup>();

  const std::vector<QEV::Language>& offered = QEV::Languages::available_languages();
  // Each language gets an equal slice of the height. The empty case avoids a division by zero; the
  // loop below then makes no toggles.
  const float share = offered.empty() ? 1.0f : 1.0f / static_cast<float>(offered.size());
  std::vector<engine::Ref<engine::Sprite>> flags;
  for (size_t i = 0; i < offered.size(); ++i) {
    const QEV::Language lang = offered[i];
    engine::Ref<engine::Sprite> flag = Flag(lang);
    // Added even when empty, so a flag's index always matches its language's index in the offered
    // list.
    flags.push_back(flag);
    // Rows go from the top down, each filling 90% of its slice. With four languages the share is
    // 0.25, so the second row has its top at 0.75 and its bottom at 0.525.
    const float top = 1.0f - share * static_cast<float>(i);
    SceneObject* object = CanvasConstructor::AddObject(QEV::EnumToString(lang) + "Toggle", &content->transform(),
                                                       Vector4{0.1f, top - share * 0.9f, 0.9f, top}, Rect{0, 0, 0, 0});
    object->SetActive(false);  // the language is read when it wakes
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(flag);
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(image);
    // All the language toggles share one group, so choosing one releases the others.
    toggle->SetGroup(group);
    object->AddComponent<QEV::LangToggle>()->lang = lang;
    AddCaption(*object, QEV::EnumToString(lang), engine::Color::white());
    object->SetActive(true);
  }
  SceneObject* arrow = AddImage("Arrow", &area->transform(), Vector4{0.42f, 0.35f, 0.5f, 0.65f}, "Sprites/UI/Arrow");
  auto* sliding = menu->AddComponent<QEV::Linker::SlidingPanel>();
  // The arrow between the button and the menu is given to the sliding panel as its Rotator.
  sliding->Rotator = engine::Ref<RectTransform>(arrow->rectTransform());
  sliding->slide_direction = {1, 0};

  // The English flag is only the starting picture, whatever the current language.
  SceneObject* buttonObject = AddImage("LangButton", &area->transform(), Vector4{0, 0, 0.4f, 1}, "Sprites/UI/Flags/English");
  auto* button = buttonObject->AddComponent<engine::Button>();
  button->SetTargetGraphic(buttonObject->GetComponent<engine::Image>());
  // The listener keeps a reference it can test, so a tap after the menu is gone does nothing.
  engine::Ref<QEV::SlidingPanel> slider(sliding);
  button->onClick.Add(engine::Action([slider] {
    if (slider) slider->ShowMenu();
  }));
  AddCaption(*buttonObject, "Language", engine::Color::white());
  auto* langButton = buttonObject->AddComponent<QEV::LangButton>();
  // The same named sprites as on the toggles, in the order of the offered languages.
  langButton->lang_array = flags;
  langButton->parentSettings = engine::Ref<SceneObject>(area);
  area->SetActive(true);
}

}  // namespace

// Builds the pause button in the bottom left corner and the dialogue with the resume button. Both
// buttons use the same component and differ only in its pause field: true stops the game, false
// resumes it.
void AddPauseControls() {
  RectTransform* canvas =
      CanvasConstructor::CreateCanvas("PauseCanvas", engine::RenderMode::ScreenSpaceOverlay, kMenuCanvasOrder);
  auto* pause = AddHandledButton<QEV::PauseButton>("PauseButton", canvas, Vector4{0.01f, 0.02f, 0.07f, 0.13f},
                                                  "Sprites/UI/PauseButton");
  pause->pause = true;
  AddTableCaption(pause->gameObject(), "pause_title", "Pause");
  RectTransform* pannel = nullptr;
  // Must come before the title and the resume button, because it fills in the pannel pointer they
  // are parented to.
  auto* panel = AddDialogue<QEV::Linker::PausePanel>("PausePanel", canvas, pannel);
  AddTitle(pannel, "pause_title", "Pause");
  auto* resume = AddHandledButton<QEV::PauseButton>("ResumeButton", pannel, Vector4{0.3f, 0.15f, 0.7f, 0.6f},
                                                   "Sprites/UI/ResumeButton");
  resume->pause = false;
  AddCaption(resume->gameObject());
  // The holder wakes only now, with its title and resume button already inside.
  panel->gameObject().SetActive(true);
}

// Builds the dialogue first and the button that opens it last, since the button's listener needs
// the finished panel. The three toggles stand in a row in the upper part, with the language area
// below them.
void AddSettingsControls() {
  RectTransform* canvas =
      CanvasConstructor::CreateCanvas("SettingsCanvas", engine::RenderMode::ScreenSpaceOverlay, kMenuCanvasOrder);
  RectTransform* pannel = nullptr;
  auto* panel = AddDialogue<QEV::Linker::SettingsPanel>("SettingsPanel", canvas, pannel);
  AddTitle(pannel, "settings_title", "Settings");
  using Toggles = QEV::Audio::AudioToggle::Toggles;
  AddAudioToggle("SoundToggle", "Sound", pannel, Vector4{0.1f, 0.45f, 0.3f, 0.72f}, "Sprites/UI/SoundToggle",
                 Toggles::Sounds);
  AddAudioToggle("MusicToggle", "Music", pannel, Vector4{0.4f, 0.45f, 0.6f, 0.72f}, "Sprites/UI/MusicToggle",
                 Toggles::Music);
  AddAudioToggle("VibroToggle", "Vibration", pannel, Vector4{0.7f, 0.45f, 0.9f, 0.72f}, "Sprites/UI/VibroToggle",
                 Toggles::Vibro);
  AddLanguageMenu(pannel);
  panel->gameObject().SetActive(true);

  SceneObject* open = AddImage("SettingsButton", canvas, Vector4{0.93f, 0.87f, 0.99f, 0.98f}, "Sprites/UI/SettingsButton");
  auto* button = open->AddComponent<engine::Button>();
  button->SetTargetGraphic(open->GetComponent<engine::Image>());
  AddTableCaption(*open, "settings_title", "Settings", engine::Color::white());
  // Held as the base DialoguePanel type, which is all the listener needs to open it.
  engine::Ref<QEV::DialoguePanel> dialogue(panel);
  button->onClick.Add(engine::Action([dialogue] {
    if (dialogue) dialogue->OpenSettingsPannel();
  }));
  // The button sits under the dialogue's blocker once that opens.
  open->transform().SetSiblingIndex(0);
}

// A bare object with no canvas; the QuitMenu component is all it carries.
void AddQuitMenu() { SceneObject::Create("QuitMenu")->AddComponent<QEV::Linker::QuitMenu>(); }

// The entry point for a scene's menus. Scenes that match no branch, such as "InitScene" or a cut
// scene, get nothing. It does not look for menus already there, so a second call for the same
// scene would add a second set.
void AddSceneMenus(const std::string& scene) {
  if (scene == "MainMenu") {
    AddSettingsControls();
    AddQuitMenu();
  } else if (scene == "Map") {
    AddQuitMenu();
  } else if (IsLevelScene(scene)) {
    AddPauseControls();
  }
}

}  // namespace content::scenes
