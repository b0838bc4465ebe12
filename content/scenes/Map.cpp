// The map: the story's ten levels as buttons on a winding road, two of them
// groups that unfold three variants each, the chest, a rewarded premium
// level, and the intro short that plays on the first visit.
//
// Layout: every button is placed and sized by anchors, as fractions of the
// screen, so the road keeps its shape on 16:9 and on 4:3 screens; buttons are
// at least an eighth of the screen wide and a sixth high, and nothing that
// can be tapped overlaps anything else that can be tapped.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/scenes/Scenes.h"
#include "game/map/LevelChoice.h"
#include "game/map/MapButtonController.h"
#include "game/map/MapController.h"
#include "game/map/OpenNewLevel.h"
#include "game/map/PlaySunduck.h"
#include "game/world/GoToSceneButton.h"

namespace content::scenes {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using QEV::Scenes;

// A level that opens its scene directly.
struct Level {
  int number;
  Scenes scene;
  Vector2 centre;
};

// A variant of a group: the scene the cutscene routes to by "RewardLevel".
struct Variant {
  int rewardLevel;
  Vector2 centre;
};

// A group: its cutscene, the "RewardLevelSut" of its rewarded offer and its
// three variants, in the order they unfold.
struct Group {
  int number;
  Scenes cutscene;
  int rewardLevelSut;
  Vector2 centre;
  std::array<Variant, 3> variants;
};

constexpr Vector2 kButtonSize{0.13f, 0.17f};
constexpr Vector2 kSubButtonSize{0.085f, 0.12f};

// The road: left to right on the top row, back on the middle row, the two
// groups on the bottom row with their variants to their right.
const std::array<Level, 8> kLevels = {{{1, Scenes::OllopRoom, {0.14f, 0.78f}},
                                       {2, Scenes::GRunner, {0.38f, 0.78f}},
                                       {3, Scenes::DadRoom, {0.62f, 0.78f}},
                                       {4, Scenes::StairsCutScene, {0.86f, 0.78f}},
                                       {5, Scenes::NecessaryThingsCutScene, {0.86f, 0.50f}},
                                       {6, Scenes::FeesPhotoCutScene, {0.62f, 0.50f}},
                                       {7, Scenes::SpecialThingsCutScene, {0.38f, 0.50f}},
                                       {8, Scenes::TripCutScene, {0.14f, 0.50f}}}};

// Binoculars: BinocularsOne 6, BinocularsTwo 1, BinocularsTree 2. Landscape
// photo: LandscapePhoto 7, LandscapePhotoTwo 3, LandscapePhotoTree 4.
const std::array<Group, 2> kGroups = {{
    {9, Scenes::BinocularsCutScene, 1, {0.12f, 0.2f}, {{{6, {0.26f, 0.2f}}, {1, {0.36f, 0.2f}}, {2, {0.46f, 0.2f}}}}},
    {10,
     Scenes::LandscapePhotoCutScene,
     2,
     {0.62f, 0.2f},
     {{{7, {0.76f, 0.2f}}, {3, {0.86f, 0.2f}}, {4, {0.95f, 0.2f}}}}},
}};

constexpr int kStarsPerButton = 3;
constexpr Color kButtonColour{0.98f, 0.67f, 0.2f, 1};
constexpr Color kGroupColour{0.35f, 0.62f, 0.95f, 1};
constexpr Color kVariantColour{0.55f, 0.8f, 1, 0};  // hidden until the group unfolds
constexpr Color kStarUnearned{0.3f, 0.3f, 0.3f, 0.8f};
constexpr Color kHalo{0.35f, 1, 0.35f, 0.45f};

// A white square sprite of one world unit; the renderer's colour and the
// object's scale make it what it shows.
engine::Ref<engine::Sprite> Square() {
  static engine::Ref<engine::Sprite> sprite;
  if (!sprite) {
    auto texture = engine::Texture2D::CreateFlat(4, 4, {255, 255, 255, 255});
    sprite = engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
  }
  return sprite;
}

SceneObject* Root(const std::string& name, bool ui = false) {
  SceneObject* root = ui ? SceneObject::CreateUI(name) : SceneObject::Create(name);
  root->SetActive(false);  // woken once the whole scene is built
  return root;
}

SceneObject* Child(SceneObject& parent, const std::string& name, bool ui) {
  SceneObject* child = ui ? SceneObject::CreateUI(name) : SceneObject::Create(name);
  child->transform().SetParent(&parent.transform(), false);
  return child;
}

// A world sprite of `size` units at `position`.
SceneObject* Block(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size, Color colour,
                   int order) {
  SceneObject* object = Child(parent, name, false);
  object->transform().SetLocalPosition({position.x, position.y, 0});
  object->transform().SetLocalScale({size.x, size.y, 1});
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(Square());
  renderer->SetColor(colour);
  renderer->SetSortingOrder(order);
  return object;
}

// A UI object spanning the given fractions of its parent's rectangle.
SceneObject* Placed(SceneObject& parent, const std::string& name, Vector2 min, Vector2 max) {
  SceneObject* object = Child(parent, name, true);
  engine::RectTransform& rect = *object->rectTransform();
  rect.SetAnchorMin(min);
  rect.SetAnchorMax(max);
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return object;
}

SceneObject* Centred(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
  return Placed(parent, name, {centre.x - size.x / 2, centre.y - size.y / 2},
                {centre.x + size.x / 2, centre.y + size.y / 2});
}

engine::Image* Picture(SceneObject& object, Color colour, bool takesTaps) {
  auto* image = object.AddComponent<engine::Image>();
  image->SetColor(colour);
  image->SetRaycastTarget(takesTaps);
  return image;
}

void Label(SceneObject& parent, const std::string& text) {
  auto* label = Placed(parent, "Label", {0, 0.3f}, {1, 1})->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(40);
  label->SetColor(Color::white());
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
}

engine::Button* LockedButton(SceneObject& object) {
  auto* button = object.AddComponent<engine::Button>();
  button->SetInteractable(false);
  return button;
}

// A level button: the halo first (a group hides its first child when it is
// pressed), then the stars along the bottom edge and the number.
QEV::MapButtonController* LevelButton(SceneObject& canvas, const std::string& name, int number, Vector2 centre,
                                      Color colour) {
  SceneObject* object = Centred(canvas, name, centre, kButtonSize);
  Picture(*object, colour, true);
  LockedButton(*object);
  auto* controller = object->AddComponent<QEV::MapButtonController>();
  controller->_levelIndex = number;

  SceneObject* halo = Placed(*object, "GreenOreol", {-0.12f, -0.12f}, {1.12f, 1.12f});
  Picture(*halo, kHalo, false);
  halo->SetActive(false);
  controller->_greenOreol = halo;

  SceneObject* stars = Placed(*object, "Stars", {0.05f, 0.02f}, {0.95f, 0.3f});
  for (int i = 0; i < kStarsPerButton; ++i) {
    const float left = static_cast<float>(i) / kStarsPerButton;
    Picture(*Placed(*stars, "Star" + std::to_string(i + 1), {left + 0.04f, 0}, {left + 0.29f, 1}), kStarUnearned,
            false);
  }
  controller->_starsContainer = stars;
  Label(*object, std::to_string(number));
  return controller;
}

void BuildLevel(SceneObject& canvas, const Level& level) {
  QEV::MapButtonController* button =
      LevelButton(canvas, "LevelButton" + std::to_string(level.number), level.number, level.centre, kButtonColour);
  SceneObject& object = button->gameObject();
  // Records the routing numbers (0: no variant, no rewarded offer), then
  // the scene button switches.
  auto* choice = object.AddComponent<QEV::ButtonControllerNew>();
  choice->target = level.scene;
  object.AddComponent<QEV::GoToSceneButton>()->target = level.scene;
}

QEV::OpenNewLevel* BuildGroup(SceneObject& canvas, const Group& group) {
  const std::string number = std::to_string(group.number);
  QEV::MapButtonController* button =
      LevelButton(canvas, "GroupButton" + number, group.number, group.centre, kGroupColour);
  auto* opener = button->gameObject().AddComponent<QEV::OpenNewLevel>();
  std::array<engine::Ref<SceneObject>, 3> variants;
  for (size_t i = 0; i < variants.size(); ++i) {
    const Variant& variant = group.variants[i];
    SceneObject* object =
        Centred(canvas, "SubLevelButton" + number + "-" + std::to_string(i + 1), variant.centre, kSubButtonSize);
    Picture(*object, kVariantColour, true);
    LockedButton(*object);
    auto* choice = object->AddComponent<QEV::ButtonControllerNew>();
    choice->target = group.cutscene;
    choice->numberScenes = variant.rewardLevel;
    choice->numberScenesCut = group.rewardLevelSut;
    auto* next = object->AddComponent<QEV::ClickNextCutScene>();
    next->_nextScene = group.cutscene;
    next->numberScenes = variant.rewardLevel;
    variants[i] = object;
  }
  opener->levelOne = variants[0];
  opener->levelTwo = variants[1];
  opener->levelTree = variants[2];
  return opener;
}

void BuildChest(SceneObject& canvas) {
  SceneObject* chest = Centred(canvas, "Chest", {0.5f, 0.93f}, {0.1f, 0.1f});
  Picture(*chest, {0.6f, 0.38f, 0.15f, 1}, false);
  Picture(*Placed(*chest, "Lid", {0, 0.6f}, {1, 1}), {0.78f, 0.52f, 0.2f, 1}, false);
  auto* animator = chest->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Load("Animators/MapChest"));
  chest->AddComponent<QEV::PlaySunduck>()->box = animator;
}

// A level of its own behind a rewarded video, open from the start.
void BuildPremium(SceneObject& canvas) {
  SceneObject* premium = Centred(canvas, "PremiumButton", {0.9f, 0.93f}, {0.13f, 0.1f});
  Picture(*premium, {0.85f, 0.3f, 0.75f, 1}, true);
  premium->AddComponent<engine::Button>();
  premium->AddComponent<QEV::VipLevel>()->numberScenesNew = 5;
  premium->AddComponent<QEV::Rewardet>()->target = Scenes::PremiumGame;
  Label(*premium, "VIP");
}

// The meadow with the road between the stops, on a canvas of its own below
// the buttons, so that the road meets them on any screen shape.
SceneObject* BuildBackground() {
  SceneObject* bg = Root("MapBackground", true);
  bg->AddComponent<engine::Canvas>()->SetSortingOrder(-10);
  Picture(*Placed(*bg, "Meadow", {0, 0}, {1, 1}), {0.45f, 0.75f, 0.35f, 1}, false);
  constexpr Color kRoad{0.85f, 0.75f, 0.55f, 1};
  constexpr float kHalfWidth = 0.02f;
  auto road = [&](Vector2 from, Vector2 to) {
    Picture(*Placed(*bg, "Road", {std::min(from.x, to.x) - kHalfWidth, std::min(from.y, to.y) - kHalfWidth},
                    {std::max(from.x, to.x) + kHalfWidth, std::max(from.y, to.y) + kHalfWidth}),
            kRoad, false);
  };
  // Through every stop in level order.
  Vector2 from = kLevels.front().centre;
  for (const Level& level : kLevels) {
    road(from, {level.centre.x, from.y});
    road({level.centre.x, from.y}, level.centre);
    from = level.centre;
  }
  for (const Group& group : kGroups) {
    road(from, {from.x, group.centre.y});
    road({from.x, group.centre.y}, group.centre);
    from = group.centre;
  }
  return bg;
}

// The intro short: the family's car drives across under the rising sun.
engine::Animator* BuildIntro() {
  SceneObject* intro = Root("IntroShort");
  Block(*intro, "Sky", {0, 0}, {24, 12}, {0.55f, 0.8f, 1, 1}, 10);
  Block(*intro, "Sun", {4, -1}, {1.6f, 1.6f}, {1, 0.9f, 0.3f, 1}, 11);
  Block(*intro, "Family", {-9, -2.5f}, {2.4f, 1.2f}, {0.9f, 0.25f, 0.2f, 1}, 12);
  auto* animator = intro->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Load("Animators/MapIntro"));
  return animator;
}

void BuildMap() {
  SceneObject* camera = Root("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetLocalPosition({0, 0, -10});
  auto* lens = camera->AddComponent<engine::Camera>();
  lens->SetOrthographicSize(5);
  lens->SetBackgroundColor({0.45f, 0.75f, 0.35f, 1});

  SceneObject* bg = BuildBackground();
  engine::Animator* intro = BuildIntro();

  SceneObject* canvas = Root("MapCanvas", true);
  canvas->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->AddComponent<engine::GraphicRaycaster>();
  for (const Level& level : kLevels) BuildLevel(*canvas, level);
  std::vector<engine::Ref<QEV::OpenNewLevel>> groups;
  for (const Group& group : kGroups) groups.emplace_back(BuildGroup(*canvas, group));
  BuildChest(*canvas);
  BuildPremium(*canvas);

  SceneObject* host = Root("Map");
  auto* map = host->AddComponent<QEV::MapController>();
  map->_short = intro;
  map->_mapCanvas = canvas;
  map->_bg = bg;
  host->AddComponent<QEV::ChackClick>()->level = groups;

  // The map shows the canvas, the background and the intro itself.
  camera->SetActive(true);
  host->SetActive(true);
}

const SceneBuilder registration("Map", &BuildMap);

}  // namespace
}  // namespace content::scenes
