// The runner: after the intro picture the character runs on the spot at the
// left of the screen while bushes and clouds scroll by, and toys slide in
// from the right along the ground; any touch of the screen makes it jump.
// After the toy phase the heap comes, too tall to jump, and the closing
// shorts play; the map follows.
//
// Layout: the camera shows y -5.4..5.4 (x -9.6..9.6 on 16:9). The ground's
// top edge is y = -2.5; the character (1 x 2 units) stands on it at x = -5,
// the toys (0.6 units) slide along it from x = 13.5 to -12 at 11 units a
// second. A jump of 3 units clears a toy when it starts while the toy's near
// edge is 0.3 to 2.8 units ahead of the character's.
#include <string>
#include <vector>

#include "content/scenes/Scenes.h"
#include "content/templates/ResultPanel.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/SpriteCatalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CanvasConstructor.h"
#include "framework/scenes/Scenes.h"
#include "game/minigames/runner/GRunnerLogic.h"
#include "game/minigames/runner/PlayerShortsControl.h"
#include "game/minigames/runner/Toy.h"
#include "game/pieces/Background.h"
#include "game/pieces/Fader.h"

namespace content::scenes {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

constexpr float kCameraSize = 5.4f;
constexpr float kGroundY = -2.5f;
constexpr float kPlayerX = -5;
constexpr int kToyPool = 3;
constexpr float kJumpForce = 3;
constexpr int kToyPhaseSeconds = 30;
constexpr const char* kToyLooks[] = {"Sprites/GRunner/ToyBall", "Sprites/GRunner/ToyCube", "Sprites/GRunner/ToyDuck"};

enum Order { kClouds = 1, kBushes = 2, kGround = 3, kToys = 5, kPlayer = 6, kFallToys = 7, kIntro = 20, kShorts = 30,
             kFader = 100 };

engine::Ref<engine::Sprite> LoadSprite(const std::string& path) {
  engine::Ref<engine::Sprite> sprite = engine::SpriteCatalogue::Load(path);
  if (!sprite) engine::Log::Error("GRunner: no sprite \"" + path + "\"");
  return sprite;
}

SceneObject* SpriteObject(const std::string& name, const std::string& sprite, Vector3 position, int order,
                          engine::Transform* parent = nullptr) {
  SceneObject* object = SceneObject::Create(name);
  if (parent) object->transform().SetParent(parent, false);
  object->transform().SetLocalPosition(position);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(LoadSprite(sprite));
  renderer->SetSortingOrder(order);
  return object;
}

engine::Animator* AddAnimator(SceneObject& object, const std::string& controller) {
  auto* animator = object.AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Load(controller));
  if (!animator->controller()) engine::Log::Error("GRunner: no animator controller \"" + controller + "\"");
  return animator;
}

// A kinematic body, so that trigger contacts are reported for the pair.
engine::BoxCollider2D* AddTrigger(SceneObject& object, Vector2 size) {
  object.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* collider = object.AddComponent<engine::BoxCollider2D>();
  collider->SetSize(size);
  collider->SetOffset({0, size.y / 2});
  collider->SetIsTrigger(true);
  return collider;
}

void AddCamera() {
  SceneObject* object = SceneObject::Create("Main Camera");
  object->SetTag("MainCamera");
  object->transform().SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(kCameraSize);
  camera->SetBackgroundColor({0.62f, 0.85f, 0.98f, 1});
}

std::vector<engine::Ref<QEV::Background>> AddScenery() {
  SpriteObject("Ground", "Sprites/GRunner/Ground", {0, kGroundY, 0}, kGround);
  std::vector<engine::Ref<QEV::Background>> layers;
  const struct {
    const char* name;
    const char* sprite;
    Vector3 position;
    int order;
  } pieces[] = {{"Cloud1", "Sprites/GRunner/Cloud", {-4, 3.5f, 0}, kClouds},
                {"Cloud2", "Sprites/GRunner/Cloud", {6, 2.6f, 0}, kClouds},
                {"Bush1", "Sprites/GRunner/Bush", {-1, kGroundY, 0}, kBushes},
                {"Bush2", "Sprites/GRunner/Bush", {8, kGroundY, 0}, kBushes}};
  for (const auto& piece : pieces)
    layers.emplace_back(
        SpriteObject(piece.name, piece.sprite, piece.position, piece.order)->AddComponent<QEV::Background>());
  return layers;
}

QEV::Toy* AddToy(const std::string& name, const std::string& sprite, Vector2 size, engine::Transform& parent) {
  SceneObject* object = SpriteObject(name, sprite, {QEV::Toy::kReturnX, kGroundY, 0}, kToys, &parent);
  object->SetTag("Toy");
  AddTrigger(*object, size);
  return object->AddComponent<QEV::Toy>();
}

QEV::PlayerShortsControl* AddPlayer(engine::Transform& parent) {
  SceneObject* player = SceneObject::Create("Player");
  player->transform().SetParent(&parent, false);
  player->transform().SetLocalPosition({kPlayerX, kGroundY, 0});
  SceneObject* runner = SpriteObject("Runner", "Sprites/GRunner/Runner", {0, 0, 0}, kPlayer, &player->transform());
  AddAnimator(*runner, "Animators/RunnerPlayer");
  AddTrigger(*player, {0.8f, 1.8f});
  SceneObject* particle = SceneObject::Create("StumbleParticle");
  particle->transform().SetParent(&player->transform(), false);
  particle->transform().SetLocalPosition({0, 1, 0});
  auto* particles = particle->AddComponent<engine::ParticleSystem>();
  particles->SetPlayOnAwake(false);
  particles->SetLoop(false);
  particles->SetDuration(0.5f);

  auto* control = player->AddComponent<QEV::PlayerShortsControl>();
  control->jumpForce = kJumpForce;
  control->stumbleParticle = particles;
  control->_nextScene = QEV::Scenes::Map;
  // The toys the character carries: one falls off at every hit.
  for (int i = 0; i < 3; ++i)
    control->toyForFall.emplace_back(SpriteObject("FallToy" + std::to_string(i + 1), "Sprites/GRunner/FallToy",
                                                  {kPlayerX - 0.3f + 0.3f * i, kGroundY + 2.1f + 0.1f * i, 0},
                                                  kFallToys, &parent));
  return control;
}

// The intro picture: its clip's length sets when the game part begins.
engine::Animator* AddIntro() {
  SceneObject* intro = SpriteObject("StartScene", "Sprites/GRunner/Intro", {0, 0, 0}, kIntro);
  SpriteObject("Family", "Sprites/GRunner/Figure", {-8, -2, 0}, kIntro + 1, &intro->transform());
  return AddAnimator(*intro, "Animators/RunnerIntro");
}

// The six closing shorts, hidden until their turn; the first is a close-up
// at the camera's zoom position.
std::vector<engine::Ref<SceneObject>> AddShorts(Vector3 closeUp) {
  std::vector<engine::Ref<SceneObject>> shorts;
  for (int number = 5; number <= 10; ++number) {
    const Vector3 at = number == 5 ? Vector3{closeUp.x, closeUp.y, 0} : Vector3{0, 0, 0};
    SceneObject* short_ = SpriteObject("Short" + std::to_string(number), "Sprites/GRunner/Short", at, kShorts);
    SpriteObject("Figure", "Sprites/GRunner/Figure", {-1, -1.5f, 0}, kShorts + 1, &short_->transform());
    AddAnimator(*short_, "Animators/RunnerShorts");
    short_->SetActive(false);
    shorts.emplace_back(short_);
  }
  return shorts;
}

void AddFader() {
  SceneObject* object = SpriteObject("Fader", "Sprites/Common/Fader", {0, 0, 0}, kFader);
  object->GetComponent<engine::SpriteRenderer>()->SetColor({0, 0, 0, 0});
  object->AddComponent<QEV::Fader>();
}

// The level's screen canvas: the red flash of a hit, below everything that
// takes taps, and the skip control of the closing shorts.
void AddCanvas(QEV::PlayerShortsControl& player) {
  engine::RectTransform* canvas =
      QEV::CanvasConstructor::CreateCanvas("RunnerCanvas", engine::RenderMode::ScreenSpaceOverlay, 10);
  SceneObject* flash = QEV::CanvasConstructor::AddObject("StumblePanel", canvas, {0, 0, 1, 1}, {0, 0, 0, 0});
  auto* image = flash->AddComponent<engine::Image>();
  image->SetColor({1, 0.2f, 0.2f, 0});
  image->SetRaycastTarget(false);
  player.StumblePanel = image;

  SceneObject* skip = QEV::CanvasConstructor::AddObject("SkipButton", canvas, {1, 1, 1, 1}, {-130, -90, 200, 110});
  skip->AddComponent<engine::Image>()->SetColor({0.95f, 0.6f, 0.2f, 1});
  auto* button = skip->AddComponent<engine::Button>();
  button->onClick += engine::Action(static_cast<QEV::ShortMove*>(&player), &QEV::ShortMove::Skip);
  QEV::CanvasConstructor::AddText(skip->rectTransform(), Vector2{0, 0}, Vector2{1, 1})->SetText(">>");
  skip->SetActive(false);
  player.SkipButton = skip;
}

void BuildGRunner() {
  AddCamera();
  std::vector<engine::Ref<QEV::Background>> scenery = AddScenery();

  // What shows once the intro is over.
  SceneObject* game = SceneObject::Create("Game");
  std::vector<engine::Ref<QEV::Toy>> toys;
  for (int i = 0; i < kToyPool; ++i)
    toys.emplace_back(AddToy("Toy" + std::to_string(i + 1), kToyLooks[i], {0.6f, 0.6f}, game->transform()));
  QEV::Toy* heap = AddToy("DuckHeap", "Sprites/GRunner/Heap", {2, 4}, game->transform());
  heap->isHeap = true;
  QEV::PlayerShortsControl* player = AddPlayer(game->transform());
  game->SetActive(false);

  SceneObject* zoom = SceneObject::Create("ZoomCameraPosition");
  zoom->transform().SetPosition({kPlayerX, kGroundY + 1.5f, -10});
  player->zoomCameraPosition = &zoom->transform();
  player->_short = AddShorts(zoom->transform().position());

  engine::Animator* intro = AddIntro();
  AddFader();
  AddCanvas(*player);

  auto* logic = SceneObject::Create("GameController")->AddComponent<QEV::GRunnerLogic>();
  for (const char* look : kToyLooks) logic->toySprites.emplace_back(LoadSprite(look));
  logic->toys = toys;
  logic->duckHeap = heap;
  logic->forActivate = {game};
  logic->movingBackground = scenery;
  logic->player = player;
  logic->fiveStarsDistance = kToyPhaseSeconds;
  logic->_startScene = intro;
  player->game2Logic = logic;

  templates::ResultPanelSetup panel;
  panel.levelNumber = QEV::GRunnerLogic::kRunnerLevel;
  panel.nextScene = "Map";
  panel.moveHorizontal = true;
  logic->_resultPanel = templates::InstantiateResultPanel(panel);
}

const SceneBuilder grunner("GRunner", &BuildGRunner);

}  // namespace
}  // namespace content::scenes
