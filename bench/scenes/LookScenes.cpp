/*
 * Builds two crowded screens for timing pointer queries: buttons under one canvas, or box
 * colliders in front of one camera. Both start from Scenery, which fixes the resolution before the
 * canvas or camera exists and supplies the unrelated objects, and both end by stepping the world
 * once. The returned roots are what Teardown needs to clear the scene.
 */
#include "bench/scenes/BenchScenes.h"

#include <string>

#include "engine/core/Screen.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace bench {
namespace {

using namespace engine;

constexpr int kScenery = 500;
constexpr int kColumns = 40;

class Clickable final : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override {}
};

std::vector<SceneObject*> Scenery() {
  Screen::SetResolution(1280, 720);
  std::vector<SceneObject*> roots;
  for (int i = 0; i < kScenery; ++i) roots.push_back(SceneObject::Create("Scenery"));
  return roots;
}

}  // namespace

std::vector<SceneObject*> BuildButtons(int count) {
  std::vector<SceneObject*> roots = Scenery();
  SceneObject* canvas = SceneObject::CreateUI("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<GraphicRaycaster>();
  // The buttons hang under the canvas as children, so they are not added to the roots.
  roots.push_back(canvas);
  for (int i = 0; i < count; ++i) {
    SceneObject* o = SceneObject::CreateUI("LevelButton" + std::to_string(i + 1));
    o->transform().SetParent(&canvas->transform(), false);
    // i = 17 is column 1, row 1, at (-490, -230). A size of 60 on a pitch of 70 leaves gaps of 10.
    o->rectTransform()->SetAnchoredPosition(
        {static_cast<float>(i % 16) * 70 - 560, static_cast<float>(i / 16) * 70 - 300});
    o->rectTransform()->SetSizeDelta({60, 60});
    o->AddComponent<Image>();
    o->AddComponent<Button>();
  }
  World::Step(1.0f / 60.0f);
  return roots;
}

Vector2 ClickableCentre(int index) {
  // Index 41 is column 1, row 1, so (-18.5, -11). The row division must stay an integer one, done
  // before the cast.
  return {static_cast<float>(index % kColumns) - kColumns / 2.0f + 0.5f, static_cast<float>(index / kColumns) - 12};
}

std::vector<SceneObject*> BuildClickableColliders(int count) {
  std::vector<SceneObject*> roots = Scenery();
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 0, -10});
  // A half-height of 13 holds rows -12 to 12 with their 0.4 half-boxes; index 1000 would open a
  // row at y = 13, across the edge.
  camera->AddComponent<Camera>()->SetOrthographicSize(13);
  roots.push_back(camera);
  for (int i = 0; i < count; ++i) {
    SceneObject* o = SceneObject::Create("Thing" + std::to_string(i + 1));
    const Vector2 centre = ClickableCentre(i);
    o->transform().SetPosition({centre.x, centre.y, 0});
    o->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
    o->AddComponent<Clickable>();
    roots.push_back(o);
  }
  World::Step(1.0f / 60.0f);
  return roots;
}

}  // namespace bench
