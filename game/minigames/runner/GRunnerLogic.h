#pragma once
// The runner level's course: the intro picture and lines, the toy launcher,
// the end of the game and its stars. The character (PlayerShortsControl)
// reacts to the toys and calls FinishGame when the game ends.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"
#include "game/minigames/runner/Toy.h"
#include "game/pieces/Background.h"
#include "game/pieces/ResultPanelUI.h"

namespace QEV {

class PlayerShortsControl;

class GRunnerLogic : public engine::Component {
 public:
  static constexpr const char* kAgeCategoryKey = "age_category";
  static constexpr int kRunnerLevel = 2;

  // Scene data.
  std::vector<engine::Ref<engine::Sprite>> toySprites;
  std::vector<engine::Ref<Toy>> toys;
  engine::Ref<Toy> duckHeap;
  std::vector<engine::Ref<engine::SceneObject>> forActivate;
  std::vector<engine::Ref<Background>> movingBackground;
  // Ends the game when the heap has gone by untouched.
  engine::Ref<PlayerShortsControl> player;
  int fiveStarsDistance = 30;
  engine::Ref<engine::Animator> _startScene;
  engine::Ref<ResultPanelUI> _resultPanel;

  bool isGameEnd = false;
  // Hits the character may take without ending the game; shared by the
  // process and set whenever a runner level starts up.
  static inline int tries = 3;

  // 3 tries for the youngest age category (and when none is stored), else 2.
  static int TriesForAge();
  // One to five stars for lasting `elapsed` seconds of a toy phase of
  // `distance` seconds: a star for every two seconds short of the end lost.
  static int StarsFor(float elapsed, int distance);

  void StartMiniGame();
  void StopMoving();
  // Ends the game and rates it; runs on the character's component. Only the
  // first call of a game does anything.
  engine::Routine FinishGame();

  float timeOfPlay() const { return _timeOfPlay; }
  int countOfStars() const { return _countOfStars; }

 protected:
  // Sets the tries before any Start of the scene runs, so the character reads
  // them whatever the order of their first frames.
  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartScene();
  engine::Routine VoiceScene();
  engine::Routine GenerateToys();
  void OnHeapPassed();

  float _timeOfPlay = 0;
  int _countOfStars = 0;
};

}  // namespace QEV
