// The trip car game: the car drives right along an endless four-lane road;
// the child moves it between the lanes with two buttons on the left edge of
// the screen and taps the pump when a pit has flattened the tyre. The level
// ends on the result panel when the car passes x = 200 or the 40 s countdown
// runs out.
//
// Layout: the camera follows the car 3 units ahead of it (orthographic size
// 4, so the car sits about 30 % from the screen's left edge). The car's
// transform stands on its lane (y 1.6, 0.8, 0 or -0.8); its body and its
// collider sit 2.2 below, on the road's item rows (y -0.5 .. -3.0). The road
// is three segments of 14.22 units; a segment 15 units behind the camera
// comes round again with new items. The HUD holds the two lane buttons
// ("UpButton" above "DownButton", 2 % to 17 % of the width), the progress bar
// at the top and the countdown dial at the top right.
#include <string>
#include <vector>

#include "content/scenes/Captions.h"
#include "content/scenes/Scenes.h"
#include "content/templates/ResultPanel.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CanvasConstructor.h"
#include "game/minigames/trip/ButtonController.h"
#include "game/minigames/trip/CarController.h"
#include "game/minigames/trip/ItemsCreator.h"
#include "game/minigames/trip/Pump.h"
#include "game/minigames/trip/RoadCreator.h"
#include "game/minigames/trip/Timer.h"
#include "game/pieces/CameraFollow.h"

namespace content::scenes {
namespace {

using engine::SceneObject;
using engine::Vector3;
using QEV::CanvasConstructor;
namespace trip = QEV::Trip;

constexpr int kLevelNumber = 8;
constexpr const char* kNextScene = "Map";
constexpr float kCameraSize = 4;
constexpr float kCameraY = -0.4f;
constexpr float kBehindCamera = -15;
// The car's body below its lane.
constexpr float kBodyBelow = -2.2f;
constexpr float kDriveSpeed = 4;
constexpr float kHiddenPumpX = -40;

constexpr const char* kSegment = "Trip/RoadSegment";

engine::SpriteRenderer* AddSprite(SceneObject& object, const std::string& sprite, int order) {
  auto* renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(engine::SpriteCatalogue::Load(sprite));
  renderer->SetSortingOrder(order);
  return renderer;
}

// One thing on the road: a sprite with a solid box-shaped polygon the car
// runs into, tagged for the car's rules.
struct ItemKind {
  const char* path;
  const char* tag;
  const char* sprite;
  engine::Vector2 size;
};

constexpr ItemKind kItems[] = {
    {"Trip/Obstacle", "Obstacle", "Sprites/Trip/Obstacle", {0.9f, 0.5f}},
    {"Trip/Arrow", "Arrow", "Sprites/Trip/Arrow", {0.9f, 0.5f}},
    {"Trip/Paddle", "Paddle", "Sprites/Trip/Paddle", {1.2f, 0.5f}},
    {"Trip/Holdback", "Holdback", "Sprites/Trip/Holdback", {0.9f, 0.5f}},
    {"Trip/Bonus", "Bonus", "Sprites/Trip/Bonus", {0.6f, 0.5f}},
};

void BuildItem(SceneObject& root, const ItemKind& kind) {
  root.SetTag(kind.tag);
  AddSprite(root, kind.sprite, 5);
  const float w = kind.size.x / 2, h = kind.size.y / 2;
  root.AddComponent<engine::PolygonCollider2D>()->SetPoints({{-w, -h}, {w, -h}, {w, h}, {-w, h}});
}

void BuildSegment(SceneObject& root) {
  SceneObject* asphalt = SceneObject::Create("Asphalt");
  asphalt->transform().SetParent(&root.transform(), false);
  asphalt->transform().SetLocalPosition({0, -1.75f, 0});
  AddSprite(*asphalt, "Sprites/Trip/Road", 1);
  auto* items = root.AddComponent<trip::ItemsCreator>();
  // Obstacles twice: they are the commonest thing on the road.
  for (const char* path : {"Trip/Obstacle", "Trip/Obstacle", "Trip/Arrow", "Trip/Paddle", "Trip/Holdback", "Trip/Bonus"})
    items->items.push_back(engine::Resources::LoadTemplate(path));
}

const bool registered = [] {
  for (const ItemKind& kind : kItems)
    engine::Resources::RegisterTemplate({kind.path, [&kind](SceneObject& root) { BuildItem(root, kind); }, false});
  engine::Resources::RegisterTemplate({kSegment, &BuildSegment, false});
  return true;
}();

engine::ParticleSystem* AddParticles(const std::string& name) {
  SceneObject* object = SceneObject::Create(name);
  auto* particles = object->AddComponent<engine::ParticleSystem>();
  particles->SetPlayOnAwake(false);
  particles->SetLoop(false);
  particles->SetDuration(0.6f);
  return particles;
}

engine::Animator* AddAnimator(SceneObject& object, const std::string& controller) {
  auto* animator = object.AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Load(controller));
  return animator;
}

trip::CarController* AddCar() {
  SceneObject* car = SceneObject::Create("Car");
  car->SetTag(trip::CarController::kTag);
  car->transform().SetPosition({0, trip::CarController::kStartLane, 0});
  AddSprite(*car, "Sprites/Trip/Car", 10);
  auto* body = car->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Dynamic);
  body->SetGravityScale(0);
  body->SetFreezeRotation(true);
  auto* collider = car->AddComponent<engine::BoxCollider2D>();
  collider->SetSize({1.6f, 0.5f});
  collider->SetOffset({0, kBodyBelow});
  auto* controller = car->AddComponent<trip::CarController>();
  controller->speed = kDriveSpeed;
  controller->animCar = AddAnimator(*car, "Animators/TripCar");
  controller->explosion = AddParticles("Explosion");
  controller->paddle = AddParticles("Splash");
  SceneObject* center = SceneObject::Create("PointCenter");
  center->transform().SetParent(&car->transform(), false);
  center->transform().SetLocalPosition({0, kBodyBelow, 0});
  controller->pointCenter = &center->transform();
  return controller;
}

SceneObject* AddCamera(SceneObject& car) {
  SceneObject* object = SceneObject::Create("Main Camera");
  object->SetTag("MainCamera");
  object->transform().SetPosition({0, kCameraY, -10});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(kCameraSize);
  camera->SetBackgroundColor({0.55f, 0.8f, 0.45f, 1});
  auto* follow = object->AddComponent<QEV::CameraFollow>();
  follow->target = &car;
  follow->offset = {0, -1};
  SceneObject* destroy = SceneObject::Create("PointDestroy");
  destroy->transform().SetParent(&object->transform(), false);
  destroy->transform().SetLocalPosition({kBehindCamera, 0, 10});
  return destroy;
}

trip::Pump* AddPump(SceneObject& car) {
  SceneObject* pump = SceneObject::Create("Pump");
  pump->SetTag(trip::Pump::kTag);
  pump->transform().SetPosition({kHiddenPumpX, trip::Pump::kHeight, 0});
  pump->transform().SetLocalScale({0, 0, 0});
  AddSprite(*pump, "Sprites/Trip/Pump", 12);
  auto* collider = pump->AddComponent<engine::BoxCollider2D>();
  collider->SetSize({1.0f, 1.4f});
  collider->SetIsTrigger(true);
  auto* component = pump->AddComponent<trip::Pump>();
  component->anim = AddAnimator(*pump, "Animators/TripPump");
  component->car = &car;
  SceneObject* finger = SceneObject::Create("PumpFinger");
  finger->transform().SetParent(&pump->transform(), false);
  finger->transform().SetLocalPosition({0.4f, -0.6f, 0});
  AddSprite(*finger, "Sprites/Trip/Finger", 13);
  finger->SetActive(false);
  component->finger = finger;
  return component;
}

engine::Image* AddImage(SceneObject& object, const std::string& sprite, bool takesTaps) {
  auto* image = object.AddComponent<engine::Image>();
  image->SetSprite(engine::SpriteCatalogue::Load(sprite));
  image->SetRaycastTarget(takesTaps);
  return image;
}

SceneObject* AddLaneButton(engine::RectTransform* hud, const std::string& name, const std::string& sprite,
                           engine::Vector4 anchors, trip::CarController* car, void (trip::CarController::*handler)()) {
  SceneObject* object = CanvasConstructor::AddObject(name, hud, anchors, {0, 0, 0, 0});
  auto* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(AddImage(*object, sprite, true));
  button->onClick.Add({car, handler});
  AddCaption(*object, engine::Color::white());
  return object;
}

struct Hud {
  trip::ButtonController* controller;
  SceneObject* up;
  SceneObject* down;
  SceneObject* progress;
  SceneObject* dial;
  SceneObject* finger;
};

Hud AddHud(trip::CarController* car) {
  engine::RectTransform* hud = CanvasConstructor::CreateCanvas("HUD", engine::RenderMode::ScreenSpaceOverlay, 10);
  Hud parts{};

  // The flash lies under the controls and lets every tap through.
  SceneObject* burn = CanvasConstructor::AddObject("PanelBurn", hud, {0, 0, 1, 1}, {0, 0, 0, 0});
  car->panelBurn = AddImage(*burn, "Sprites/Common/White", false);
  car->panelBurn->SetColor({1, 0, 0, 0});

  parts.progress = CanvasConstructor::AddObject("ProgressPanel", hud, {0.5f, 1, 0.5f, 1},
                                                {trip::ButtonController::kPanelShown.x,
                                                 trip::ButtonController::kPanelShown.y, 640, 44});
  AddImage(*parts.progress, "Sprites/Trip/ProgressFrame", false);
  SceneObject* bar = CanvasConstructor::AddObject("ProgressBar", parts.progress->rectTransform(), {0, 0, 1, 1},
                                                  {0, 0, -12, -12});
  engine::Image* fill = AddImage(*bar, "Sprites/Trip/ProgressBar", false);
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0);

  parts.dial = CanvasConstructor::AddObject("TimerDial", hud, {1, 1, 1, 1}, {-90, -90, 140, 140});
  AddImage(*parts.dial, "Sprites/Trip/Dial", false);
  SceneObject* dialFill = CanvasConstructor::AddObject("DialFill", parts.dial->rectTransform(), {0, 0, 1, 1},
                                                       {0, 0, -16, -16});
  engine::Image* dialImage = AddImage(*dialFill, "Sprites/Trip/DialFill", false);
  dialImage->SetType(engine::Image::Type::Filled);
  dialImage->SetFillMethod(engine::Image::FillMethod::Radial360);
  dialImage->SetFillOrigin(engine::Image::kRadialTop);
  dialImage->SetFillAmount(0);
  SceneObject* hand = CanvasConstructor::AddObject("Arrow", parts.dial->rectTransform(), {0.5f, 0.5f, 0.5f, 0.5f},
                                                   {0, 0, 8, 60}, 0.5f, 0);
  AddImage(*hand, "Sprites/Trip/DialHand", false);
  auto* timer = parts.dial->AddComponent<trip::Timer>();
  timer->fillingPanel = fill;
  timer->fillinTimer = dialImage;
  timer->arrow = &hand->transform();

  parts.up = AddLaneButton(hud, "UpButton", "Sprites/Trip/UpButton", {0.02f, 0.55f, 0.17f, 0.85f}, car,
                           &trip::CarController::UpCar);
  parts.down = AddLaneButton(hud, "DownButton", "Sprites/Trip/DownButton", {0.02f, 0.15f, 0.17f, 0.45f}, car,
                             &trip::CarController::DownCar);
  car->upButton = parts.up;
  car->downButton = parts.down;

  // The tutorial finger points at the down button first; it takes no taps.
  parts.finger = CanvasConstructor::AddObject("Finger", hud, {0.17f, 0.2f, 0.17f, 0.2f}, {30, 0, 90, 90});
  AddImage(*parts.finger, "Sprites/Trip/Finger", false);
  parts.finger->SetActive(false);
  car->fingerTwo = parts.finger;

  // Off the screen until a clock is caught; the catch puts it there.
  SceneObject* bonus = CanvasConstructor::AddObject("BonusTime", hud, {0, 0, 0, 0}, {-400, -400, 160, 80});
  engine::Text* label = CanvasConstructor::AddText(bonus->rectTransform(), engine::Vector2{0, 0}, engine::Vector2{1, 1});
  label->SetText("+5");
  label->SetRaycastTarget(false);
  bonus->transform().SetLocalScale({0, 0, 0});
  car->bonusTime = bonus->rectTransform();

  auto* controller = hud->gameObject().AddComponent<trip::ButtonController>();
  controller->panelLangth = parts.progress->rectTransform();
  controller->panelTimer = parts.dial;
  controller->car = car;
  parts.controller = controller;
  return parts;
}

void BuildTrip() {
  trip::CarController* car = AddCar();
  SceneObject* pointDestroy = AddCamera(car->gameObject());

  SceneObject* road = SceneObject::Create("Road");
  auto* creator = road->AddComponent<trip::RoadCreator>();
  creator->road = engine::Resources::LoadTemplate(kSegment);
  // Three segments make a road without gaps (each moves three spacings on).
  creator->amountRoad = 3;
  creator->pointDestroy = pointDestroy;

  AddPump(car->gameObject());
  const Hud hud = AddHud(car);
  // Back to the map through the scene loader: the rate dialogue may come between.
  QEV::ResultPanelUI* panel = templates::InstantiateResultPanel(
      {kLevelNumber, kNextScene, {hud.up, hud.down, hud.progress, hud.dial, hud.finger}, false, true});
  hud.controller->resultPanel = panel;
}

}  // namespace

static SceneBuilder trip("Trip", &BuildTrip);

}  // namespace content::scenes
