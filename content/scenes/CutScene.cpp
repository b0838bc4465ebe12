/*
 * Builds a story cutscene from the script component it is given. The script supplies the story,
 * and gets back the shorts in row order and the name of the next scene. The shorts share one
 * animator controller, loaded by the story's name, and start switched off. Their pictures are
 * tinted blocks that share a single white sprite.
 */
#include "content/scenes/CutScene.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CanvasConstructor.h"

namespace content::scenes {
namespace {

using engine::Color;
using engine::SceneObject;

constexpr float kCameraSize = 5.4f;

// Made on the first call and kept. Four pixels at 4 pixels per unit give a sprite one unit wide,
// so the scale set in Block is the block's size in units.
engine::Ref<engine::Sprite> Square() {
  static engine::Ref<engine::Sprite> sprite;
  if (!sprite) {
    auto texture = engine::Texture2D::CreateFlat(4, 4, {255, 255, 255, 255});
    sprite = engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);
  }
  return sprite;
}

void Block(SceneObject& parent, const std::string& name, engine::Vector3 position, engine::Vector2 size, Color colour,
           int order) {
  SceneObject* object = SceneObject::Create(name);
  object->transform().SetParent(&parent.transform(), false);
  object->transform().SetLocalPosition(position);
  object->transform().SetLocalScale({size.x, size.y, 1});
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(Square());
  renderer->SetColor(colour);
  renderer->SetSortingOrder(order);
}

// A backdrop whose tint moves round the colour wheel from short to short,
// and the figure that the short's clip moves across it.
SceneObject* Short(const std::string& state, size_t index, size_t count,
                   const engine::Ref<engine::AnimatorController>& controller) {
  SceneObject* object = SceneObject::Create(state);
  // Both sides are cast before dividing, as whole numbers would give 0 for each short. The result
  // stays below 1 because index is less than count.
  const float hue = static_cast<float>(index) / static_cast<float>(count);
  // The 24 by 12 backdrop overfills the camera's view, which is 10.8 units high and 19.2 wide on
  // 16:9. With four shorts, index 2 gives hue 0.5 and the colour 0.725, 0.65, 0.75.
  Block(*object, "Backdrop", {0, 0, 0}, {24, 12}, {0.55f + 0.35f * hue, 0.8f - 0.3f * hue, 0.95f - 0.4f * hue, 1}, 0);
  Block(*object, "Figure", {-4, -1.5f, 0}, {1.8f, 2.6f}, {0.9f, 0.3f, 0.25f, 1}, 1);
  auto* animator = object->AddComponent<engine::Animator>();
  animator->SetController(controller);
  object->SetActive(false);  // shown when its turn comes
  return object;
}

void SkipButton(QEV::StoryCutScene& script) {
  engine::RectTransform* canvas =
      QEV::CanvasConstructor::CreateCanvas("CutSceneCanvas", engine::RenderMode::ScreenSpaceOverlay, 10);
  SceneObject* object = QEV::CanvasConstructor::AddObject("SkipButton", canvas, kSkipButtonAnchors, {0, 0, 0, 0});
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor({1, 1, 1, 0.75f});
  auto* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  button->onClick.Add(engine::Action(&script, &QEV::StoryCutScene::Skip));
  engine::Text* label = QEV::CanvasConstructor::AddText(&object->transform(), {0, 0, 1, 1}, {0, 0, 0, 0});
  label->SetText(">>");
  // The label covers the whole button, so it is kept out of raycasts and taps land on the button's
  // image.
  label->SetRaycastTarget(false);
}

}  // namespace

void BuildCutScene(QEV::StoryCutScene& script) {
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 0, -10});
  auto* lens = camera->AddComponent<engine::Camera>();
  lens->SetOrthographicSize(kCameraSize);
  lens->SetBackgroundColor({0, 0, 0, 1});

  const QEV::StoryScript& story = script.script();
  // Replaces the general name "CutScene" that the template in the header gave the object.
  script.gameObject().SetName(story.name);
  const auto controller = engine::AnimatorController::Load("Animators/" + story.name);
  for (size_t i = 0; i < story.shorts.size(); ++i)
    script._short.emplace_back(Short(story.shorts[i].state, i, story.shorts.size(), controller));
  script._nextScene = story.nextScene;
  SkipButton(script);
}

}  // namespace content::scenes
