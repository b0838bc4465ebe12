#pragma once
// The testers' hidden way into the developer panel: six taps on the object
// that carries this component, within eight seconds of game time from the
// first, replace the current scene by the empty panel scene "HiddenInfo"
// with a PIN window; the right PIN opens the panel window, Cancel loads the
// scene that was left. A tap that reaches the object both as a pointer click
// and as a collider's mouse-down in one frame counts once.
#include <memory>
#include <string>

#include "engine/objects/Component.h"
#include "engine/routines/Routine.h"
#include "engine/ui/MouseEvents.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/ui/CanvasConstructor.h"

namespace QEV {

class HiddenInformation : public engine::Component, public engine::IPointerClickHandler, public engine::IMouseHandler {
 public:
  class AccessWindow;
  class HiddenWindow;
  class TestHelper;
  class PointerClickHandler;
  class WindowHolder;

  static constexpr const char* sceneName = "HiddenInfo";
  static constexpr int required_clicks = 5;
  static constexpr float reset_seconds = 8.0f;

  bool active = true;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnMouseDown() override;
  void ClearCountClicks() { clicksInRow = 0; }
  int clicks() const { return clicksInRow; }

  static void ShowAccessWindow();
  static void ShowWindow(const std::string& backToSceneName);

 private:
  void CountTap();
  engine::Routine ClearAfterDelay();

  int clicksInRow = 0;
  int lastTapFrame = -1;
  engine::RoutineHandle pendingReset;
};

// Keeps a window made in code alive as long as its canvas object: the window
// goes when the object does (its scene is unloaded or the window destroyed).
class HiddenInformation::WindowHolder : public engine::Component {
 public:
  std::unique_ptr<CanvasConstructor> window;

  // The window `T` built with `args`, held by a component on its canvas.
  template <class T, class... Args>
  static T* Hold(Args&&... args) {
    auto window = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = window.get();
    engine::Transform* canvas = raw->baseTran ? raw->baseTran->parent() : nullptr;
    if (!canvas) return nullptr;
    canvas->gameObject().AddComponent<WindowHolder>()->window = std::move(window);
    return raw;
  }

 protected:
  void OnDestroy() override { window.reset(); }
};

}  // namespace QEV
