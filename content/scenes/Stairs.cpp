/*
 * Builds the level in which boxes thrown from a landing are caught below: scenery, stack, two
 * throwers, the father, the HUD and the result panel. BuildStairs creates the StairsLogic
 * component before the parts it refers to, then fills its public fields with what the helpers
 * return, so that component ties the level together. The helpers share the layout constants below,
 * in world units except for the star sizes, and place their sprites through SpriteObject. The row
 * table in BuildStack and kStairsBoxes have to agree, because the stack is made from the one and
 * the stars are counted from the other.
 */
#include "content/scenes/Stairs.h"

#include <string>

#include "content/scenes/Scenes.h"
#include "content/templates/ResultPanel.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/SpriteCatalogue.h"
#include "foundation/ui/CanvasConstructor.h"
#include "game/minigames/stairs/Box.h"
#include "game/minigames/stairs/ChildController.h"
#include "game/minigames/stairs/DadController.h"
#include "game/minigames/stairs/StairsLogic.h"

namespace content::scenes {
namespace {

using engine::SceneObject;
using engine::Vector3;
using QEV::CanvasConstructor;
namespace stairs = QEV::Stairs;

constexpr float kLandingY = 2.8f;
constexpr float kThrowX = 2.2f;
// Just outside the outermost box centres of the stack, which lie at x -0.93 and 0.93.
constexpr float kTakeX = 1.1f;
constexpr Vector3 kDadPlace{0, -3.2f, 0};
// Centred on the father, so at kDadPlace it spans y -4.2 to -2.2.
constexpr engine::Vector2 kDadReach{1.6f, 2.0f};
constexpr engine::Vector2 kBoxSize{0.6f, 0.6f};
constexpr float kChildSpeed = 1.5f;
constexpr float kDadSpeed = 4;
// Orders inside the default layer: the scene at the back, the play in front.
constexpr int kBackOrder = -100;
constexpr int kSceneOrder = -50;
constexpr int kStackOrder = 0;
constexpr int kPeopleOrder = 10;
// Above kPeopleOrder, so a box in a child's hands is drawn in front of the child.
constexpr int kCarriedOrder = 20;
constexpr int kHintOrder = 40;
constexpr float kStarSize = 30;
constexpr float kStarStep = 36;

// With a parent, the position is relative to it; without one it is a world position. A sprite that
// fails to load is logged and the object is still returned, only without an image, so callers need
// no null check.
SceneObject* SpriteObject(const std::string& name, const std::string& sprite, Vector3 at, int order,
                          engine::Transform* parent = nullptr) {
  SceneObject* object = SceneObject::Create(name);
  if (parent) object->transform().SetParent(parent, false);
  object->transform().SetLocalPosition(at);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  engine::Ref<engine::Sprite> image = engine::SpriteCatalogue::Load(sprite);
  if (!image) engine::Log::Error("Stairs: no sprite \"" + sprite + "\"");
  renderer->SetSprite(image);
  renderer->SetSortingOrder(order);
  return object;
}

// The marker has no parent, so moving a child does not move the points it walks between.
engine::Transform* Marker(const std::string& name, Vector3 at) {
  SceneObject* object = SceneObject::Create(name);
  object->transform().SetPosition(at);
  return &object->transform();
}

void BuildScenery() {
  SpriteObject("Backdrop", "Sprites/Stairs/Backdrop", {0, 0, 0}, kBackOrder);
  SpriteObject("Floor", "Sprites/Stairs/Floor", {0, -4.4f, 0}, kSceneOrder);
  SpriteObject("Landing", "Sprites/Stairs/Landing", {0, kLandingY - 0.9f, 0}, kSceneOrder);
  // Step1 is the highest: the four stand at y 1.3, 0.4, -0.5 and -1.4.
  for (int i = 0; i < 4; ++i)
    SpriteObject("Step" + std::to_string(i + 1), "Sprites/Stairs/Step", {0, 1.3f - 0.9f * i, 0}, kSceneOrder);
}

// The stack on the landing between the throwers, taken from the top.
std::vector<engine::Ref<SceneObject>> BuildStack() {
  std::vector<engine::Ref<SceneObject>> boxes;
  // The rows add up to 13 and must keep matching kStairsBoxes.
  constexpr int kPerRow[] = {2, 3, 4, 4};  // top row first
  constexpr float kSide = 0.62f;
  int made = 0;
  for (int row = 0; row < 4; ++row) {
    // The bottom row stands on the landing (its top at 2.1).
    const float y = 2.4f + kSide * (3 - row);
    for (int i = 0; i < kPerRow[row]; ++i) {
      // Centres the row on x 0: two boxes stand at -0.31 and 0.31, four at -0.93, -0.31, 0.31 and
      // 0.93.
      const float x = (i - (kPerRow[row] - 1) / 2.0f) * kSide;
      boxes.emplace_back(
          SpriteObject("StackBox" + std::to_string(++made), "Sprites/Stairs/Box", {x, y, 0}, kStackOrder));
    }
  }
  return boxes;
}

// The side is -1 for the left child and 1 for the right; it mirrors the throwing and taking
// points, giving -2.2 and -1.1 on the left. The suffix keeps the object names of the two apart.
stairs::ChildController* BuildChild(const std::string& suffix, float side) {
  SceneObject* child = SpriteObject("Child" + suffix, "Sprites/Stairs/Child", {side * kThrowX, kLandingY, 0},
                                    kPeopleOrder);
  auto* animator = child->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Load("Animators/StairsChild"));

  // Parented to the child, so the position is an offset from it and the box moves along while
  // carried.
  SceneObject* box = SpriteObject("Box", "Sprites/Stairs/Box", {-0.4f, 0.2f, 0}, kCarriedOrder, &child->transform());
  box->SetTag(stairs::Box::kTag);
  box->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* collider = box->AddComponent<engine::BoxCollider2D>();
  collider->SetSize(kBoxSize);
  collider->SetIsTrigger(true);
  auto* component = box->AddComponent<stairs::Box>();
  component->Sprite = box->GetComponent<engine::SpriteRenderer>();
  // The dust is a root object rather than a child of the box, so hiding the box does not hide the
  // dust with it.
  auto* dust = SceneObject::Create("Dust" + suffix)->AddComponent<engine::ParticleSystem>();
  dust->SetPlayOnAwake(false);
  dust->SetLoop(false);
  dust->Stop();
  dust->SetDuration(0.6f);
  component->ParticleDust = dust;
  // Hidden at the start, and only after its components and references are set.
  box->SetActive(false);

  auto* controller = child->AddComponent<stairs::ChildController>();
  controller->Speed = kChildSpeed;
  controller->TakePosition = Marker("TakePosition" + suffix, {side * kTakeX, kLandingY, 0});
  controller->ThrowPosition = Marker("ThrowPosition" + suffix, {side * kThrowX, kLandingY, 0});
  return controller;
}

// The body is kinematic, so physics forces do not move him, and the collider is a trigger, so
// boxes overlap him instead of bouncing off. Both finger hints start hidden and are handed to the
// controller.
stairs::DadController* BuildDad() {
  SceneObject* dad = SpriteObject("Dad", "Sprites/Stairs/Dad", kDadPlace, kPeopleOrder);
  dad->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Load("Animators/StairsDad"));
  dad->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* reach = dad->AddComponent<engine::BoxCollider2D>();
  reach->SetSize(kDadReach);
  reach->SetIsTrigger(true);
  auto* controller = dad->AddComponent<stairs::DadController>();
  controller->Speed = kDadSpeed;
  controller->finger = SpriteObject("FingerLeft", "Sprites/Stairs/Finger", {-4.5f, -1.2f, 0}, kHintOrder);
  controller->fingerTwo = SpriteObject("FingerRight", "Sprites/Stairs/Finger", {4.5f, -1.2f, 0}, kHintOrder);
  controller->finger->SetActive(false);
  controller->fingerTwo->SetActive(false);
  return controller;
}

// The catches so far over the target at the top left, and the row of
// stars, one a box that can fly, at the top right (clear of the stack).
SceneObject* BuildHud(stairs::StairsLogic& logic, int stars) {
  engine::RectTransform* canvas =
      CanvasConstructor::CreateCanvas("StairsHUD", engine::RenderMode::ScreenSpaceOverlay, 5);
  engine::SceneObject* counter =
      CanvasConstructor::AddObject("Counter", canvas, {0, 1, 0, 1}, {20, -20, 220, 70}, 0, 1);
  counter->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.6f});
  // The three texts split the counter's width by anchors: 45 % for the catches, 10 % for the
  // slash, 45 % for the target.
  engine::Text* caught = CanvasConstructor::AddText(counter->rectTransform(), {0, 0, 0.45f, 1}, {0, 0, 0, 0});
  caught->gameObject().SetName("CatchedText");
  engine::Text* slash = CanvasConstructor::AddText(counter->rectTransform(), {0.45f, 0, 0.55f, 1}, {0, 0, 0, 0});
  slash->SetText("/");
  engine::Text* need = CanvasConstructor::AddText(counter->rectTransform(), {0.55f, 0, 1, 1}, {0, 0, 0, 0});
  need->gameObject().SetName("NeedText");
  // The order matters: the catches come first, the target second.
  logic.Fields = {caught, need};

  // The width grows with the number of stars: 12 stars at a step of 36 make 432.
  SceneObject* row = CanvasConstructor::AddObject("StarsRow", canvas, {1, 1, 1, 1},
                                                  {-20, -20, kStarStep * stars, kStarSize + 10}, 1, 1);
  auto* counterRow = row->AddComponent<QEV::ResultPanelNew>();
  for (int i = 0; i < stars; ++i) {
    // Spreads the stars evenly about the row's centre: with 12, the first is at -198 and the last
    // at 198, leaving gaps of 6 between stars 30 wide.
    const float x = (i - (stars - 1) / 2.0f) * kStarStep;
    SceneObject* star = CanvasConstructor::AddObject("Star" + std::to_string(i + 1), row->rectTransform(),
                                                     {0.5f, 0.5f, 0.5f, 0.5f}, {x, 0, kStarSize, kStarSize});
    star->AddComponent<engine::Image>()->SetColor({0.35f, 0.35f, 0.35f, 1});
    counterRow->stars.emplace_back(star);
  }
  logic.resultCounter = counterRow;
  SceneObject* hud = &canvas->gameObject();
  // The whole canvas starts hidden; BuildStairs lists it in the logic's ForActivate.
  hud->SetActive(false);
  return hud;
}

}  // namespace

// The logic object has to exist before BuildHud, which writes into it, and the HUD before the
// result panel, which takes it in its setup.
void BuildStairs() {
  SceneObject* cameraObject = SceneObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(5);

  BuildScenery();
  SceneObject* logicObject = SceneObject::Create("StairsLogic");
  logicObject->SetTag(stairs::StairsLogic::kTag);
  auto* logic = logicObject->AddComponent<stairs::StairsLogic>();
  logic->needToCatch = kStairsNeedToCatch;
  logic->Boxes = BuildStack();
  // Left thrower first, then the right.
  logic->Children = {BuildChild("One", -1), BuildChild("Two", 1)};
  stairs::DadController* dad = BuildDad();
  logic->ForDeactivate = {dad};

  // One star fewer than there are boxes: 12 for 13.
  SceneObject* hud = BuildHud(*logic, kStairsBoxes - 1);
  logic->ForActivate = {hud};
  // Back to the map through the scene loader: the rate dialogue may come between.
  logic->ResultPanel = templates::InstantiateResultPanel(
      templates::ResultPanelSetup{kStairsLevel, kStairsNextScene, {hud}, false, true});
}

// Constructed during static initialisation, so it only hands over the builder's address; no scene
// object is made here.
static SceneBuilder stairsScene("Stairs", &BuildStairs);

}  // namespace content::scenes
