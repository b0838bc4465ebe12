#pragma once
// The player's --capture: a PNG of the frame in a folder, written on the
// first frame after each scene switch finishes (the new scene is active, the
// scene loader's transition is over and the shared screen fade is clear; the
// first scene's load counts as a switch), named "<frame>-<scene>.png"; and
// once for each warning panel that opens, when it has stood open for half a
// second, named "<frame>-<scene>-WarningPanel.png", and the developer panel
// the same way ("<frame>-<scene>-DeveloperPanel.png").
#include <string>

#include "engine/core/Delegate.h"
#include "engine/scenes/SceneManager.h"

namespace ollop {

class SceneCapture {
 public:
  // Creates the folder; false (logged) when it cannot be made.
  bool Start(const std::string& folder);
  ~SceneCapture();
  // Called after each frame: captures when a switch finished in an earlier frame.
  void AfterFrame();

 private:
  void OnSwitch(engine::Scene from, engine::Scene to);

  // One kind of panel: captured once for each one that opens, once it has
  // stood open a moment.
  struct PanelWatch {
    const void* seen = nullptr;
    double since = -1;
  };

  void Capture(const std::string& suffix);
  void Watch(const void* panel, PanelWatch& watch, const std::string& suffix);

  std::string folder_;
  PanelWatch warningPanel_;
  PanelWatch developerPanel_;
  bool pending_ = false;
  int switchFrame_ = 0;
  engine::Delegate<void(engine::Scene, engine::Scene)> listener_;
};

}  // namespace ollop
