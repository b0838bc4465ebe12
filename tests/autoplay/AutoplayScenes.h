#pragma once
// Small scenes for the automatic player's tests, shaped like the game's: a
// 1280 x 720 screen with a main camera (72 pixels a unit), an event system,
// screen canvases with buttons, a menu with the two mode buttons, a map with
// level buttons, halos and an intro, and a result panel.
#include <functional>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRaycast.h"

namespace autoplaytest {

using namespace engine;

inline void MakeCameraAndEvents(bool eventSystem = true) {
  Screen::SetResolution(1280, 720);
  SceneObject* camera = SceneObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 0, -10});
  camera->AddComponent<Camera>()->SetOrthographicSize(5);
  camera->AddComponent<Physics2DRaycaster>();
  if (eventSystem) SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
}

inline SceneObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
  SceneObject* o = SceneObject::CreateUI(name);
  o->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  o->AddComponent<GraphicRaycaster>();
  return o;
}

// An image of `size` centred at `at` (screen pixels) under `parent`.
inline SceneObject* MakePanel(const std::string& name, SceneObject* parent, Vector2 at, Vector2 size = {100, 100}) {
  SceneObject* o = SceneObject::CreateUI(name);
  o->transform().SetParent(&parent->transform(), false);
  auto* rect = o->rectTransform();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetAnchoredPosition(at);
  rect->SetSizeDelta(size);
  o->AddComponent<Image>();
  return o;
}

// A button that runs `onClick` when clicked.
inline Button* MakeButton(const std::string& name, SceneObject* parent, Vector2 at,
                          std::function<void()> onClick = {}) {
  SceneObject* o = MakePanel(name, parent, at);
  auto* button = o->AddComponent<Button>();
  if (onClick) button->onClick.Add(Action(std::move(onClick)));
  return button;
}

// Counts clicks of a button.
struct Clicks {
  int count = 0;
  std::function<void()> Counter() {
    return [this] { ++count; };
  }
};

// Shows an object once `seconds` of game time have passed (an intro that
// ends by itself).
class ShowAfter final : public Component {
 public:
  Ref<SceneObject> target;
  double seconds = 0;

 protected:
  void Update() override {
    if (target && !target->activeSelf() && Time::Reached(Time::timeAsDouble(), seconds)) target->SetActive(true);
  }
};

// A map: LevelButton1 to LevelButton<count> in a row on a canvas that shows
// after `introSeconds`; buttons up to `available` are interactable and the
// halo ("GreenOreol") shows on button `available`. Tapping a level button
// loads the scene "Level<N>".
inline void BuildMap(int count, int available, double introSeconds) {
  MakeCameraAndEvents();
  SceneObject* canvas = MakeCanvas("MapCanvas");
  for (int level = 1; level <= count; ++level) {
    const std::string scene = "Level" + std::to_string(level);
    Button* button = MakeButton("LevelButton" + std::to_string(level), canvas,
                                {200.0f + 200.0f * static_cast<float>(level), 360},
                                [scene] { SceneManager::LoadScene(scene); });
    button->SetInteractable(level <= available);
    SceneObject* halo = SceneObject::CreateUI("GreenOreol");
    halo->transform().SetParent(&button->transform(), false);
    halo->SetActive(level == available);
  }
  if (introSeconds > 0) {
    canvas->SetActive(false);
    auto* intro = SceneObject::Create("Intro")->AddComponent<ShowAfter>();
    intro->target = Ref<SceneObject>(canvas);
    intro->seconds = Time::timeAsDouble() + introSeconds;
  }
}

// A menu whose mode buttons record the mode and load "Map".
inline void BuildMenu(std::string* chosen) {
  MakeCameraAndEvents();
  SceneObject* canvas = MakeCanvas("MenuCanvas");
  MakeButton("EasyModeButton", canvas, {400, 300}, [chosen] {
    *chosen = "easy";
    SceneManager::LoadScene("Map");
  });
  MakeButton("HardModeButton", canvas, {880, 300}, [chosen] {
    *chosen = "hard";
    SceneManager::LoadScene("Map");
  });
}

}  // namespace autoplaytest
