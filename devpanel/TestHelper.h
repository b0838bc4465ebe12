#pragma once
// The testers' on-screen overlay, drawn with the immediate-mode GUI: a
// draggable main button with the frame rate ("Hide" while open), a status
// text (scene and its time, interstitial pacing and count, banner time,
// clock and frame rate) rebuilt once a second, a slider for the game's time
// scale, and, once an error was logged, a button that opens a full-screen
// list of the logged errors (the UI event system is off while it is open).
// Lives on the service object, so it counts across scenes.
#include <sstream>
#include <string>

#include "devpanel/HiddenInformation.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/gui/Gui.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/EventSystem.h"

namespace QEV {

class HiddenInformation::TestHelper : public engine::Component, public engine::GuiClient {
 public:
  // The first live overlay, or null.
  static TestHelper* Find();

  void HandleLog(const std::string& condition, const std::string& stackTrace, engine::LogType type);

  engine::Rect mainBtnRect, systemInfoRect, errorContentRect;
  engine::Ref<engine::EventSystem> eventSystem;
  engine::GuiStyle btnStyle, labelStyle;
  int errorsCount = 0, bannerVisibleTime = 0, interShownCount = 0, lastFPS = 0;
  float nextUpdateTime = 0;
  bool open = true, openErrorsLog = false, drag = false, firstChange = true;
  std::string totalSystemInfo, errorContent;
  std::ostringstream errorsList;
  engine::Vector2 scrollPosition, startTouch;

  // The status text as it stands now (the once-a-second step keeps it).
  std::string BuildSystemInfo() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnGUI() override;

 private:
  void CountShown() { ++interShownCount; }
  void CloseErrors();

  int logListener = 0;
  bool stylesMade = false;
  engine::Action shownListener;
  engine::Scene scene;
  float sceneStart = 0;
};

}  // namespace QEV
