#pragma once
// The player's --capture: a PNG of the frame in a folder, written on the
// first frame after each scene switch finishes (the new scene is active, the
// scene loader's transition is over and the shared screen fade is clear; the
// first scene's load counts as a switch), named "<frame>-<scene>.png"; and
// once for each warning panel that opens, when it has stood open for half a
// second, named "<frame>-<scene>-WarningPanel.png".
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

  void Capture(const std::string& suffix);
  void WatchWarningPanel();

  std::string folder_;
  const void* panelSeen_ = nullptr;
  double panelSince_ = -1;
  bool pending_ = false;
  int switchFrame_ = 0;
  engine::Delegate<void(engine::Scene, engine::Scene)> listener_;
};

}  // namespace ollop
