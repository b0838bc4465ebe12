// The main menu: the family moving on a meadow, the music, and the two mode
// buttons. Each button sets its mode and goes on to the map, so a child who
// taps either one reaches the levels with a mode chosen.
//
// Layout: the camera shows y -5.4..5.4 (x -9.6..9.6 on 16:9, -7.2..7.2 on
// 4:3). The children run along the bottom edge from beyond one side to beyond
// the other; the father carries his box between x -6.8 and -3 just above
// them, which stays in view on 4:3. The buttons sit side by side in the upper
// half, each a fixed share of the screen (30 % wide, 26 % high), so they are
// big on every screen and never reach the family. Above them, along the top
// edge, the promo strip shows the maker's other games on mobile platforms.
#include <string>

#include "content/scenes/Captions.h"
#include "content/scenes/PromoStrip.h"
#include "content/scenes/Scenes.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/SpriteCatalogue.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "devpanel/HiddenInformation.h"
#include "foundation/ui/CanvasConstructor.h"
#include "framework/ui/components/PointerClickBase.h"
#include "game/characters/PersonBase.h"
#include "game/menu/GameModeController.h"
#include "game/menu/MenuPersonController.h"
#include "game/world/GoToSceneButton.h"

namespace content::scenes {
namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr float kCameraSize = 5.4f;

void AddCamera() {
  SceneObject* object = SceneObject::Create("Main Camera");
  object->SetTag("MainCamera");
  object->transform().SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(kCameraSize);
  camera->SetBackgroundColor({0.56f, 0.83f, 0.96f, 1});
}

void AddSprite(const std::string& name, const std::string& sprite, Vector3 position, int order) {
  SceneObject* object = SceneObject::Create(name);
  object->transform().SetPosition(position);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(engine::SpriteCatalogue::Load(sprite));
  renderer->SetSortingOrder(order);
}

struct PersonSetup {
  const char* name;
  QEV::PersonType type;
  const char* skeleton;
  const char* sprite;
  Vector3 position;
  float speed;
  int order;
};

QEV::PersonBase* AddPerson(const PersonSetup& setup) {
  SceneObject* object = SceneObject::Create(setup.name);
  object->transform().SetPosition(setup.position);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(engine::SpriteCatalogue::Load(setup.sprite));
  renderer->SetSortingOrder(setup.order);
  auto* skeleton = object->AddComponent<engine::skeleton::SkeletonAnimation>();
  skeleton->SetSkeletonData(engine::skeleton::SkeletonData::Load(setup.skeleton));
  skeleton->SetLoop(true);
  skeleton->SetAnimationName(QEV::AnimationName(QEV::AnimatorState::Idle));
  object->AddComponent<QEV::PersonSkeletonAnimator>();
  object->AddComponent<QEV::PersonMovement>()->_speed = setup.speed;
  object->AddComponent<QEV::PersonSkeletonTalker>();
  auto* person = object->AddComponent<QEV::PersonBase>();
  person->type = setup.type;
  return person;
}

// A mode button: the mode is set first, then the switch to the map starts.
void AddModeButton(engine::RectTransform* canvas, const std::string& name, const std::string& sprite,
                   engine::Vector4 anchors, QEV::GameModeController* modes, void (QEV::GameModeController::*set)()) {
  SceneObject* object = QEV::CanvasConstructor::AddObject(name, canvas, anchors, {0, 0, 0, 0});
  auto* image = object->AddComponent<engine::Image>();
  image->SetSprite(engine::SpriteCatalogue::Load(sprite));
  object->AddComponent<engine::Button>()->SetTargetGraphic(image);
  object->AddComponent<QEV::PointerClickHandler>()->OnClick(
      engine::Delegate<void(const engine::PointerEventData*)>::Owned(
          modes, [modes, set](const engine::PointerEventData*) { (modes->*set)(); }));
  object->AddComponent<QEV::GoToSceneButton>()->target = QEV::Scenes::Map;
  AddCaption(*object);
}

// The testers' hidden way into the developer panel: an invisible patch in the
// top left corner (6 % of the screen each way) that counts taps.
void AddHiddenSpot(engine::RectTransform* canvas) {
  SceneObject* spot = QEV::CanvasConstructor::AddObject("HiddenInfoSpot", canvas, {0, 0.94f, 0.06f, 1}, {0, 0, 0, 0});
  spot->AddComponent<engine::Image>()->SetColor(engine::Color::clear());
  spot->AddComponent<QEV::HiddenInformation>();
}

void BuildMainMenu() {
  AddCamera();
  AddSprite("Background", "Sprites/MainMenu/Background", {0, 0, 0}, 0);
  AddSprite("Ground", "Sprites/MainMenu/Ground", {0, -2.6f, 0}, 1);

  using QEV::MenuPersonController;
  QEV::PersonBase* papa = AddPerson({"papa", QEV::PersonType::Pardo, "Skeletons/Papa", "Sprites/MainMenu/Papa",
                                     MenuPersonController::kPapaTake, 1.8f, 10});
  QEV::PersonBase* tobrun = AddPerson({"tobrun", QEV::PersonType::Tobrin, "Skeletons/Tobrun", "Sprites/MainMenu/Tobrun",
                                       MenuPersonController::kTobrunRight, 4.0f, 21});
  QEV::PersonBase* nuka = AddPerson({"nuka", QEV::PersonType::Falwen, "Skeletons/Nuka", "Sprites/MainMenu/Nuka",
                                     MenuPersonController::kNukaLeft, 4.0f, 20});

  SceneObject* menu = SceneObject::Create("MenuController");
  auto* family = menu->AddComponent<MenuPersonController>();
  family->papa = papa;
  family->tobrun = tobrun;
  family->nuka = nuka;
  auto* modes = menu->AddComponent<QEV::GameModeController>();

  engine::RectTransform* canvas =
      QEV::CanvasConstructor::CreateCanvas("Canvas", engine::RenderMode::ScreenSpaceOverlay, 0);
  AddModeButton(canvas, "EasyModeButton", "Sprites/MainMenu/EasyMode", {0.14f, 0.56f, 0.44f, 0.82f}, modes,
                &QEV::GameModeController::SetEasyMode);
  AddModeButton(canvas, "HardModeButton", "Sprites/MainMenu/HardMode", {0.56f, 0.56f, 0.86f, 0.82f}, modes,
                &QEV::GameModeController::SetHardMode);
  AddHiddenSpot(canvas);
  AddPromoStrip(canvas, 0.86f, 0.98f);
}

}  // namespace

static SceneBuilder mainMenu("MainMenu", &BuildMainMenu);

}  // namespace content::scenes
