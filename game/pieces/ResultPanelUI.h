#pragma once
// The star panel that ends every mini-game level. ShowPanel records the
// result, opens the next level on the map, hides the level's own controls and
// the small banner, slides the panel in and pops its stars in one by one.
//
// Two variants: the horizontal one slides 300 units to the right, shows the
// stars, and a second after the last star leaves to x = -900; the vertical
// one plays a fanfare, dims the level, plays its particles and settles at
// (0, 70, 0).
//
// The panel object is active from the start of the level (off-screen) and
// its parent carries the canvas.
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"

namespace QEV {

class ResultPanelUI : public engine::Component {
 public:
  static constexpr const char* kStarsKey = "LevelStars";
  static constexpr const char* kAvailableLevelKey = "Available Level";
  static constexpr const char* kFanfareSound = "fanfar";
  static constexpr int kSortingOrder = 210;

  // Level controls to hide when the panel shows.
  std::vector<engine::Ref<engine::SceneObject>> uiToHide;
  bool moveHorizontal = false;

  // The scene's set-up.
  void SetUp(engine::Ref<engine::SceneObject> fade, engine::Ref<engine::ParticleSystem> particle,
             engine::Ref<engine::Transform> stars, int levelNumber);
  void SetLevelNumber(int levelNumber) { _levelNumber = levelNumber; }
  int levelNumber() const { return _levelNumber; }
  bool shown() const { return isShown; }

  // Ends the level with `countStars` stars (1 to 5). The first call saves
  // "LevelStars<level>" and shows the panel; every call raises
  // "Available Level" to the next level, never lowering it.
  void ShowPanel(int countStars);

  // Loads the named scene at once (single, no fade, no scene offers); an
  // unknown name is logged and the panel stays.
  void LoadScene(const std::string& scene);

 protected:
  void Awake() override;

 private:
  engine::Routine ShowRoutine(int countStars);
  // To a local position, snapping to whole units; the panel's anchored
  // position follows, since its anchors sit on its parent's centre.
  engine::tween::Tween MoveTo(engine::Vector3 target, float duration);
  static void RaiseAvailableLevel(int level);

  engine::Ref<engine::SceneObject> fadeObj;
  engine::Ref<engine::ParticleSystem> _particle;
  engine::Ref<engine::Transform> starsContainer;
  int _levelNumber = 1;
  engine::Ref<engine::RectTransform> _rectTransform;
  bool isShown = false;
};

}  // namespace QEV
