/*
 * Assembles a binoculars level from a list of panorama template names. The camera carries the
 * view's trigger and the dark mask as children, so both follow wherever it pans. The manager is
 * the meeting point: it receives the backgrounds, the level container, the camera's blur, the UI's
 * texts and counter, and the result panel. The order matters, since the blur comes from the
 * finished camera, BuildUi writes into an existing manager and needs the icon count, and the
 * result panel is handed the UI root.
 */
#include "content/scenes/BinocularsLevel.h"

#include <algorithm>

#include "content/templates/BinocularsPanoramas.h"
#include "content/templates/ResultPanel.h"
#include "engine/objects/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/SpriteCatalogue.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CanvasConstructor.h"
#include "game/minigames/binoculars/BinocularsManager.h"
#include "game/pieces/ResultPanelNew.h"

namespace content::scenes {
namespace {

using engine::SceneObject;
using QEV::CanvasConstructor;

constexpr float kCameraSize = 5.4f;
constexpr float kViewRadius = 1.2f;
// The window of the mask around the view, in world units.
constexpr engine::Vector2 kWindow{6, 4.4f};
// How far each pane extends outwards from the window. It has to exceed what the camera can show
// beyond the window's edges, or the scene would appear past the mask.
constexpr float kMaskReach = 30;
constexpr int kMaskOrder = 10;
constexpr float kIconSize = 48;
constexpr engine::Color kDimIcon{0.35f, 0.35f, 0.35f, 0.6f};
constexpr float kFingerSize = 80;

SceneObject* BuildCamera() {
  SceneObject* object = SceneObject::Create("Main Camera");
  object->SetTag("MainCamera");
  object->transform().SetPosition({0, 0, -10});
  object->AddComponent<engine::Camera>()->SetOrthographicSize(kCameraSize);
  auto* blur = object->AddComponent<engine::BlurEffect>();
  // The blur starts at zero and switched off; the manager gets a pointer to it in
  // BuildBinocularsLevel.
  blur->SetBlurSize(0);
  blur->SetEnabled(false);

  SceneObject* view = SceneObject::Create("BinocularsView");
  // The tag is taken from BinocularsObject's own constant, so a change there reaches this object
  // too.
  view->SetTag(QEV::BinocularsObject::kViewTag);
  view->transform().SetParent(&object->transform(), false);
  // Cancels the camera's z of -10, which puts the view at world z 0. The mask below does the same.
  view->transform().SetLocalPosition({0, 0, 10});
  view->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* collider = view->AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(kViewRadius);
  collider->SetIsTrigger(true);

  // Four dark panes leave the window open.
  SceneObject* mask = SceneObject::Create("BinocularsMask");
  mask->transform().SetParent(&object->transform(), false);
  mask->transform().SetLocalPosition({0, 0, 10});
  const float w = kWindow.x / 2, h = kWindow.y / 2, r = kMaskReach;
  struct Pane {
    const char* name;
    engine::Vector2 centre;
    engine::Vector2 size;
  };
  // With h = 2.2 and r = 30 the top pane is centred at y = 17.2 and covers 2.2 to 32.2, across x
  // -30 to 30. The side panes are only as tall as the window, so they meet the top and bottom
  // panes without overlapping, which would show as darker corners if the sprite is translucent.
  for (const Pane& pane :
       {Pane{"MaskTop", {0, h + r / 2}, {2 * r, r}}, Pane{"MaskBottom", {0, -h - r / 2}, {2 * r, r}},
        Pane{"MaskLeft", {-w - r / 2, 0}, {r, 2 * h}}, Pane{"MaskRight", {w + r / 2, 0}, {r, 2 * h}}}) {
    SceneObject* part = SceneObject::Create(pane.name);
    part->transform().SetParent(&mask->transform(), false);
    part->transform().SetLocalPosition({pane.centre.x, pane.centre.y, 0});
    // The scale is the pane's size in world units, which holds for a mask sprite one unit square.
    part->transform().SetLocalScale({pane.size.x, pane.size.y, 1});
    auto* renderer = part->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::SpriteCatalogue::Load("Sprites/Binoculars/Mask"));
    renderer->SetSortingLayerName("Foreground");
    renderer->SetSortingOrder(kMaskOrder);
  }
  return object;
}

// Returns the image so that a caller can go on to tint it, as the counter icons do.
engine::Image* AddImage(SceneObject& object, const std::string& sprite) {
  auto* image = object.AddComponent<engine::Image>();
  image->SetSprite(engine::SpriteCatalogue::Load(sprite));
  return image;
}

// A tutorial finger: the named holder stays active so the panning can find
// it; its first child is the finger that shows.
void BuildFinger(const char* name, engine::Transform* canvas, float anchorX, float x) {
  // Equal minimum and maximum anchors pin the holder to one point of the canvas: anchorX 0 is the
  // left edge and 1 the right, at half height. The offset x must therefore point inwards, positive
  // on the left and negative on the right.
  SceneObject* holder = CanvasConstructor::AddObject(name, canvas, {anchorX, 0.5f, anchorX, 0.5f}, {x, 0, 0, 0});
  SceneObject* finger = CanvasConstructor::AddObject("Finger", holder->rectTransform(), {0.5f, 0.5f, 0.5f, 0.5f},
                                                     {0, 0, kFingerSize, kFingerSize});
  AddImage(*finger, "Sprites/Binoculars/Finger");
  finger->SetActive(false);
}

// Builds the overlay canvas and stores its progress texts and counter in the manager as it goes.
// The canvas object is returned because the result panel's setup takes it.
SceneObject* BuildUi(QEV::BinocularsManager& manager, int icons) {
  engine::RectTransform* canvas =
      CanvasConstructor::CreateCanvas("BinocularsUI", engine::RenderMode::ScreenSpaceOverlay, 10);

  SceneObject* progress = CanvasConstructor::AddObject("Progress", canvas, {0.5f, 1, 0.5f, 1}, {0, -40, 200, 60});
  // Slot 0 is the text at the left edge of the progress box and slot 1 the one at the right.
  manager._current_Total_Progress[0] =
      CanvasConstructor::AddText(progress->rectTransform(), {0, 0.5f, 0, 0.5f}, {40, 0, 80, 60});
  manager._current_Total_Progress[1] =
      CanvasConstructor::AddText(progress->rectTransform(), {1, 0.5f, 1, 0.5f}, {-40, 0, 80, 60});

  SceneObject* counter = CanvasConstructor::AddObject("ResultCounter", canvas, {0, 1, 0, 1}, {40, -40, 0, 0});
  auto* stars = counter->AddComponent<QEV::ResultPanelNew>();
  for (int i = 0; i < icons; ++i) {
    SceneObject* icon =
        CanvasConstructor::AddObject("Icon" + std::to_string(i + 1), counter->rectTransform(), {0.5f, 0.5f, 0.5f, 0.5f},
                                     {i * (kIconSize + 8), 0, kIconSize, kIconSize});
    // Dim until a find pops it in.
    AddImage(*icon, "Sprites/Binoculars/Icon")->SetColor(kDimIcon);
    // Icons enter the list from left to right, 56 units apart: the third sits at x = 112.
    stars->stars.emplace_back(icon);
  }
  manager.resultCounter = stars;

  BuildFinger(QEV::BinocularsMovement::kFingerOne, canvas, 0, 160);
  BuildFinger(QEV::BinocularsMovement::kFingerTwo, canvas, 1, -160);
  return &canvas->gameObject();
}

}  // namespace

// The names must be known both to Resources::LoadTemplate and to BinocularsThings, as each one is
// passed to the two of them.
void BuildBinocularsLevel(const std::vector<std::string>& panoramas) {
  SceneObject* camera = BuildCamera();
  SceneObject* levels = SceneObject::Create("Levels");

  SceneObject* managerObject = SceneObject::Create("BinocularsManager");
  auto* manager = managerObject->AddComponent<QEV::BinocularsManager>();
  // Taken from the same vector that fills _allBackgrounds below, which keeps the count and the
  // list in step.
  manager->_countOfBackgrounds = static_cast<int>(panoramas.size());
  size_t icons = 0;
  for (const auto& name : panoramas) {
    manager->_allBackgrounds.push_back(engine::Resources::LoadTemplate(name));
    // One row of icons serves every panorama, so it is sized for the fullest: 5, 7 and 6 things
    // would give 7 icons. An empty list gives none.
    icons = std::max(icons, templates::BinocularsThings(name).size());
  }
  manager->_levelsContainer = &levels->transform();
  manager->_blur = camera->GetComponent<engine::BlurEffect>();

  SceneObject* ui = BuildUi(*manager, static_cast<int>(icons));
  manager->_resultPanel = templates::InstantiateResultPanel(
      templates::ResultPanelSetup{kBinocularsLevel, kBinocularsNextScene, {ui}, false});
}

}  // namespace content::scenes
