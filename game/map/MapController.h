#pragma once
// The map scene: reads the progress once, plays the intro short on the first
// visit, then shows the level buttons, opens those reached and points out the
// next level with a halo and a pulse.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/Routine.h"
#include "game/map/MapButtonController.h"

namespace QEV {

class MapController : public engine::Component {
 public:
  static constexpr const char* intro_state = "short_001";
  static constexpr const char* intro_sound = "CutScene_1";
  static constexpr const char* intro_voice = "n_c_1-1";
  // Levels up to this one can get the halo.
  static constexpr int last_halo_level = 10;

  // Scene data.
  engine::Ref<engine::Animator> _short;
  engine::Ref<engine::SceneObject> _mapCanvas;
  engine::Ref<engine::SceneObject> _bg;

  // Stops every sound of the VOICE group.
  static void StopAllVoices();

  int AvailableLevel() const { return availableLevel_; }
  const std::vector<engine::Ref<MapButtonController>>& buttons() const { return _buttons; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void PlayIntro();
  void LoadMap();
  void ActivateButtons();
  engine::Routine AutoSelection();

  std::vector<engine::Ref<MapButtonController>> _buttons;
  engine::RoutineHandle _autoSelection;
  int availableLevel_ = 1;
};

}  // namespace QEV
