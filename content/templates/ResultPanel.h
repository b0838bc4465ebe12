#pragma once
// "ResultPanel": the star panel that ends a mini-game level, on a screen
// canvas of its own. Layout (names):
//   ResultPanel      canvas, scaler, raycaster
//     Backdrop       dimming image, inactive until the vertical variant shows
//     Particles      celebration particles, stopped
//     Panel          ResultPanelUI, off-screen until shown
//       Stars        Star1 .. Star5, dim until popped in
//       NextButton   ResultPanelButton: loads (or switches to) the scene set for the level
// A level builder instantiates it with InstantiateResultPanel and calls
// ShowPanel on the component it gives when the level ends.
#include <string>
#include <vector>

#include "engine/objects/SceneObject.h"
#include "game/pieces/ResultPanelUI.h"

namespace content::templates {

inline constexpr const char* kResultPanel = "ResultPanel";
inline constexpr int kResultPanelStars = 5;

struct ResultPanelSetup {
  int levelNumber = 1;
  // The scene that "NextButton" loads.
  std::string nextScene;
  std::vector<engine::Ref<engine::SceneObject>> uiToHide;
  bool moveHorizontal = false;
  // "NextButton" switches through the scene loader, so that the scene offers
  // are asked (the rate dialogue after the stairs and the trip); otherwise it
  // loads the scene at once.
  bool nextThroughSceneLoader = false;
};

// Instantiates the template at the root of the scene being built, sets the
// panel up for the level and places it off-screen for its variant: the
// vertical panel below the screen, rising to the centre; the horizontal one
// a strip just left of the screen that slides 300 units in.
QEV::ResultPanelUI* InstantiateResultPanel(const ResultPanelSetup& setup);

}  // namespace content::templates
