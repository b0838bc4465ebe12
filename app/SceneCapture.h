#pragma once
// The player's --capture: a PNG of each scene once it stands ready for play,
// named "<frame>-<scene>.png": after the switch to it has finished (the new
// scene is active, the scene loader's transition is over and the shared
// screen fade is clear; the first scene's load counts as a switch), once
// something of the scene other than its pause, resume, skip and result
// buttons has been tappable for kSettleSeconds (the map's buttons after its
// intro, a room's things after its intro and its own fade), or at the first
// press beside those buttons, as the screen stood before it (the play has
// begun: a level played by holding or dragging, or a tap sooner), at most
// kReadySeconds after the switch finished (a cutscene), or on its last frame
// when it is left sooner.
// Also once for each warning panel that opens, when it has stood open for
// half a second, named "<frame>-<scene>-WarningPanel.png", and the developer
// panel the same way ("<frame>-<scene>-DeveloperPanel.png").
#include <string>
#include <vector>

#include "autoplay/ScreenView.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/scenes/SceneManager.h"

namespace ollop {

class SceneCapture {
 public:
  // How long a scene's things stay tappable before it counts as ready: past
  // a scene's own fade over them.
  static constexpr double kSettleSeconds = 1.0;
  // The longest wait for a scene to stand ready: past every intro and the
  // rooms' talk before their game opens.
  static constexpr double kReadySeconds = 15.0;

  // Creates the folder; false (logged) when it cannot be made.
  bool Start(const std::string& folder);
  ~SceneCapture();
  // Called after each frame: captures when a switch finished in an earlier frame.
  void AfterFrame();
  // Called before each frame once its input is queued: a press beside every
  // menu control of the frame before begins the play, and the scene is
  // captured as it stands, before the press acts.
  void BeforeFrame();

 private:
  void OnSwitch(engine::Scene from, engine::Scene to);

  // One kind of panel: captured once for each one that opens, once it has
  // stood open a moment.
  struct PanelWatch {
    const void* seen = nullptr;
    double since = -1;
  };

  void Capture(const std::string& suffix);
  // Whether something of the scene itself (not its menus, a panel or an ad
  // over it) can be tapped now; notes where the other controls stand.
  bool LookForThingsToTap();
  void Watch(const void* panel, PanelWatch& watch, const std::string& suffix);

  std::string folder_;
  PanelWatch warningPanel_;
  PanelWatch developerPanel_;
  bool pending_ = false;
  int switchFrame_ = 0;
  // When the pending scene's switch finished; negative while it runs.
  double shownSince_ = -1;
  // Since when something of it can be tapped; negative while nothing can.
  double readySince_ = -1;
  // The screen rectangles of the menus, panels and ads tappable last frame.
  std::vector<engine::Rect> menus_;
  // Looked into again each frame while a scene is pending: only what can be
  // tapped is needed, not its texts and pictures.
  autoplay::ScreenView view_;
  engine::Delegate<void(engine::Scene, engine::Scene)> listener_;
};

}  // namespace ollop
