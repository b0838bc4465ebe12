/*
 * Builds a photo-hunt scene from a PhotoHuntSetup: a camera, an empty parent for the level, the
 * manager that runs the round and the overlay canvas. The setup's level string is used twice, to
 * find the layout that gives the pan its borders and to load the template handed to the manager.
 * The overlay helpers each fill their own fields of one PhotoUIManager, whose object stays
 * inactive until the result panel is linked as well.
 */
#include "content/scenes/PhotoHunt.h"

#include <string>
#include <utility>

#include "content/templates/PhotoLevels.h"
#include "content/templates/ResultPanel.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteCatalogue.h"
#include "foundation/ui/CanvasConstructor.h"
#include "game/minigames/photo/PhotoManager.h"
#include "game/minigames/photo/PhotoUIManager.h"
#include "game/pieces/CameraMovement.h"

namespace content::scenes {
namespace {

using engine::SceneObject;
using QEV::CanvasConstructor;

// Half the height the camera sees, so the view is 10.8 world units high.
constexpr float kCameraSize = 5.4f;
constexpr int kUiOrder = 10;

// Panning needs both the setup's flag and a known layout for the level. If either is missing, the
// camera comes back without a CameraMovement and stays at the origin.
SceneObject* BuildCamera(const PhotoHuntSetup& setup) {
  SceneObject* object = SceneObject::Create("Main Camera");
  object->SetTag("MainCamera");
  object->transform().SetPosition({0, 0, -10});
  object->AddComponent<engine::Camera>()->SetOrthographicSize(kCameraSize);
  const templates::PhotoLevelLayout* layout = templates::PhotoLevelLayoutOf(setup.level);
  if (!setup.pan || !layout) return object;

  auto* pan = object->AddComponent<QEV::CameraMovement>();
  pan->_scrollSpeed = kPhotoPanSpeed;
  // The borders are bare objects at minus and plus the backdrop's half width, left one first: a
  // half width of 12 puts them at x -12 and 12.
  for (const auto& [name, x] :
       {std::pair{"BorderLeft", -layout->halfSize.x}, std::pair{"BorderRight", layout->halfSize.x}}) {
    SceneObject* border = SceneObject::Create(name);
    border->transform().SetPosition({x, 0, 0});
    pan->_borderPosition.emplace_back(&border->transform());
  }
  // The movement state is set only after both borders are in the list.
  pan->state = QEV::CameraMovement::MovementState::Move;
  return object;
}

// A UI image that lets the pointer through to the things behind it.
engine::Image* AddImage(SceneObject& object, const std::string& sprite) {
  auto* image = object.AddComponent<engine::Image>();
  // An empty name leaves the image without a sprite, for a picture that is chosen during play.
  if (!sprite.empty()) image->SetSprite(engine::SpriteCatalogue::Load(sprite));
  image->SetRaycastTarget(false);
  return image;
}

// Anchored to the top right corner of the canvas. Only the panel carries the animator; the picture
// is its child and so scales with it.
void BuildTaskPanel(QEV::PhotoUIManager& ui, engine::RectTransform* canvas) {
  SceneObject* panel = CanvasConstructor::AddObject("TaskPanel", canvas, {1, 1, 1, 1}, {-130, -110, 220, 180});
  AddImage(*panel, "Sprites/Photo/UI/TaskPanel");
  // Zero scale hides the panel while it stays active, so its animator can still run and bring it
  // up.
  panel->transform().SetLocalScale({0, 0, 1});
  auto* animator = panel->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Load("Animators/PhotoTaskPanel"));
  ui._taskPanelAnimator = animator;
  SceneObject* picture =
      CanvasConstructor::AddObject("TaskPicture", panel->rectTransform(), {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 160, 120});
  // No sprite yet: the thing to photograph is known only once the round runs.
  ui._taskPanelContainer = AddImage(*picture, "");
}

// Makes two separate effects, the framed photo in the middle and a flash over the whole canvas.
// The flash is added later, so it is drawn over the photo.
void BuildPhoto(QEV::PhotoUIManager& ui, engine::RectTransform* canvas) {
  SceneObject* photo = CanvasConstructor::AddObject("Photo", canvas, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 440, 340});
  AddImage(*photo, "Sprites/Photo/UI/PhotoFrame");
  photo->transform().SetLocalScale({0, 0, 1});
  // The controller serves only as a source of clips here; they are copied into a ClipAnimation and
  // no Animator is added.
  photo->AddComponent<engine::ClipAnimation>()->AddClips(*engine::AnimatorController::Load("Animators/PhotoShot"));
  ui._photo = photo;

  SceneObject* flash = CanvasConstructor::AddObject("Flash", canvas, {0, 0, 1, 1}, {0, 0, 0, 0});
  auto* flashAnimation = flash->AddComponent<engine::ClipAnimation>();
  flashAnimation->AddClips(*engine::AnimatorController::Load("Animators/PhotoFlash"));
  ui._flashAnimation = flashAnimation;
  SceneObject* white = CanvasConstructor::AddObject("White", flash->rectTransform(), {0, 0, 1, 1}, {0, 0, 0, 0});
  AddImage(*white, "Sprites/Common/White");
  // The animation sits on the active parent and only this white child is off, so the screen stays
  // clear until the flash plays.
  white->SetActive(false);
}

// Anchored to the top left corner, opposite the task panel. The holder has the UITimer, which gets
// the fill image and the arrow's transform to drive.
void BuildTimer(QEV::PhotoUIManager& ui, engine::RectTransform* canvas) {
  SceneObject* holder = CanvasConstructor::AddObject("Timer", canvas, {0, 1, 0, 1}, {90, -90, 120, 120});
  auto* timer = holder->AddComponent<QEV::UITimer>();
  SceneObject* fill = CanvasConstructor::AddObject("Fill", holder->rectTransform(), {0, 0, 1, 1}, {0, 0, 0, 0});
  engine::Image* fillImage = AddImage(*fill, "Sprites/Photo/UI/TimerFill");
  fillImage->SetType(engine::Image::Type::Filled);
  fillImage->SetFillMethod(engine::Image::FillMethod::Radial360);
  fillImage->SetFillAmount(0);
  timer->_fillArea = fillImage;
  // The pivot is at the arrow's foot, in the centre of the holder, so it turns like a clock hand.
  // At 56 units long it stays inside the 60 from the centre to the edge.
  SceneObject* arrow =
      CanvasConstructor::AddObject("Arrow", holder->rectTransform(), {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 8, 56}, 0.5f, 0);
  AddImage(*arrow, "Sprites/Photo/UI/TimerArrow");
  timer->_arrow = &arrow->transform();
  ui._timer = timer;
}

}  // namespace

// The order matters: the manager needs the level parent, and the result panel needs the overlay's
// object, so both of those are made first.
void BuildPhotoHunt(const PhotoHuntSetup& setup) {
  BuildCamera(setup);
  SceneObject* levels = SceneObject::Create("Levels");

  SceneObject* managerObject = SceneObject::Create("PhotoManager");
  auto* manager = managerObject->AddComponent<QEV::PhotoManager>();
  manager->_levelContainer = &levels->transform();
  // One template and one level to play: the scene is a single round.
  manager->_levels = {engine::Resources::LoadTemplate(setup.level)};
  manager->_levelsToPlay = 1;
  manager->_timeForPlay = setup.timeForPlay;

  // The overlay takes its photo's parts when it wakes: it is set up first,
  // inactive.
  engine::RectTransform* canvas =
      CanvasConstructor::CreateCanvas("PhotoUI", engine::RenderMode::ScreenSpaceOverlay, kUiOrder);
  SceneObject& uiObject = canvas->gameObject();
  uiObject.SetActive(false);
  auto* ui = uiObject.AddComponent<QEV::PhotoUIManager>();
  BuildTaskPanel(*ui, canvas);
  BuildPhoto(*ui, canvas);
  BuildTimer(*ui, canvas);
  ui->_resultPanel = templates::InstantiateResultPanel(
      templates::ResultPanelSetup{setup.levelNumber, kPhotoNextScene, {&uiObject}, false});
  uiObject.SetActive(true);
}

}  // namespace content::scenes
