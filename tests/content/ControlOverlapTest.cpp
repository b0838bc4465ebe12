// Every scene of the build, on a wide and on a 4:3 screen: no two of its
// tappable controls overlap, so a tap meant for one never lands on another
// (the menus every scene carries included). Controls that can be up at
// different times in the same place are compared too: a control that shows
// later (the hint button after the intro, a painting's next button at its
// end) must still find its place free. A dialogue or result panel covers the
// scene with its blocker, so its controls are compared among themselves
// only. A control over the whole screen catches the taps beside the others
// (the home-ads chest's close catcher), and one that wholly holds another
// drawn over it is that one's background (the promo strip's scroll pad
// under its icons): neither is a rival for a place.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "framework/ui/DialoguePanel.h"
#include "game/pieces/ResultPanelUI.h"
#include "support/PlayerBoot.h"
#include "support/TempDataDir.h"

namespace contenttest {
namespace {

using engine::Rect;
using engine::SceneObject;

struct Control {
  std::string path;
  Rect rect;
  const engine::Canvas* canvas;
  // Sibling indexes from the canvas down: the order the canvas draws in.
  std::vector<int> drawOrder;
};

std::vector<int> DrawOrder(const SceneObject& object) {
  std::vector<int> order;
  for (const engine::Transform* t = &object.transform(); t->parent(); t = t->parent())
    order.insert(order.begin(), t->GetSiblingIndex());
  return order;
}

std::string PathOf(const SceneObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// The root canvas of a UI object, or null when it is on none.
const engine::Canvas* CanvasOf(const SceneObject& object) {
  const engine::Canvas* canvas = nullptr;
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<engine::Canvas>()) canvas = c;
  return canvas;
}

// The dialogue or result panel the control belongs to, or null for the scene.
const SceneObject* PanelOf(const SceneObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    const SceneObject& o = t->gameObject();
    if (o.GetComponent<QEV::DialoguePanel>() || o.GetComponent<QEV::ResultPanelUI>()) return &o;
  }
  return nullptr;
}

bool TakesTaps(const engine::Component& component) {
  return dynamic_cast<const engine::Selectable*>(&component) ||
         dynamic_cast<const engine::IPointerClickHandler*>(&component) ||
         dynamic_cast<const engine::IPointerDownHandler*>(&component);
}

// The tappable controls of the active scene, shown or not yet, by panel.
std::map<const SceneObject*, std::vector<Control>> ControlsByPanel() {
  const int scene = engine::SceneManager::GetActiveScene().handle();
  const Rect screen{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  std::map<const SceneObject*, std::vector<Control>> controls;
  std::vector<const SceneObject*> seen;
  for (engine::Component* component : engine::World::AllComponentsOf<engine::Component>()) {
    const SceneObject& object = component->gameObject();
    if (object.sceneHandle() != scene || !object.rectTransform() || !TakesTaps(*component)) continue;
    if (std::find(seen.begin(), seen.end(), &object) != seen.end()) continue;
    seen.push_back(&object);
    const engine::Canvas* canvas = CanvasOf(object);
    if (!canvas || canvas->renderMode() == engine::RenderMode::WorldSpace) continue;
    const Rect rect = object.rectTransform()->worldRect();
    if (rect.x <= screen.x && rect.y <= screen.y && rect.xMax() >= screen.xMax() && rect.yMax() >= screen.yMax())
      continue;
    controls[PanelOf(object)].push_back({PathOf(object), rect, canvas, DrawOrder(object)});
  }
  return controls;
}

// The area two rectangles share; edges that touch share none.
float Shared(const Rect& a, const Rect& b) {
  const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
  const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// `back` holds all of `front`, which its canvas draws over it.
bool IsBackgroundOf(const Control& back, const Control& front) {
  const Rect& b = back.rect;
  const Rect& f = front.rect;
  return back.canvas == front.canvas && back.drawOrder < front.drawOrder && b.x <= f.x && b.y <= f.y &&
         b.xMax() >= f.xMax() && b.yMax() >= f.yMax();
}

TEST(ControlOverlap, NoTwoTappableControlsOfAnySceneOverlap) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(BootAsThePlayer());
  StepUntilSwitched();
  std::vector<std::string> scenes;
  for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
    scenes.push_back(engine::SceneManager::GetNameByBuildIndex(i));
  ASSERT_GT(scenes.size(), 20u);

  int compared = 0;
  for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1024, 768}}) {
    engine::Screen::SetResolution(width, height);
    for (const std::string& scene : scenes) {
      SCOPED_TRACE(scene + " at " + std::to_string(width) + "x" + std::to_string(height));
      ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
      engine::World::Step(1.0f / 60);
      for (const auto& [panel, controls] : ControlsByPanel())
        for (size_t i = 0; i < controls.size(); ++i)
          for (size_t j = i + 1; j < controls.size(); ++j) {
            ++compared;
            if (IsBackgroundOf(controls[i], controls[j]) || IsBackgroundOf(controls[j], controls[i])) continue;
            EXPECT_EQ(Shared(controls[i].rect, controls[j].rect), 0)
                << controls[i].path << " and " << controls[j].path << " overlap";
          }
    }
  }
  EXPECT_GT(compared, 100) << "the scenes' controls were found";
}

}  // namespace
}  // namespace contenttest
