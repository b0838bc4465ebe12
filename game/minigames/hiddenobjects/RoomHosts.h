#pragma once
// The hosts of the two room scenes: each plays its intro with its sound,
// fades over to the game, lets the characters speak and opens the
// hidden-object game. The Ollop room also chooses an easy or a hard set-up
// from the stored game mode. Both raise the saved progress so that the map
// shows the room as reached. Each host's first child holds the game's scene
// objects and stays inactive until the game starts.
#include "engine/animation/Animator.h"
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/Routine.h"
#include "game/minigames/hiddenobjects/HOManager.h"

namespace QEV {

class OllopRoomLogic : public engine::Component {
 public:
  static constexpr int kHardAge = 5;
  static constexpr int kEasyTime = 120;
  static constexpr int kHardTime = 130;
  static constexpr float kVoiceVolume = 0.6f;
  static constexpr float kSmilePeriod = 5;

  engine::Ref<HOManager> _levelManager;
  engine::Ref<engine::Animator> _shortAnimator;
  engine::Ref<engine::SceneObject> _gameCanvas;
  engine::Ref<engine::Animator> _ollopiAnimator;
  // The set-up: 0 easy, otherwise hard. Kept when no mode is stored.
  int32_t _age = kHardAge;

  void SetZeroAge();
  void SetFiveAge();
  void StartMiniGame();

 protected:
  void Awake() override;

 private:
  engine::Routine StartScene();
  engine::Routine TalkOllopi();
  engine::Routine SmileOllopi();
  // Plays a line unless the game already ended; waits for its end.
  engine::Routine Say(const char* clip);
  bool Complete() const { return _levelManager && _levelManager->IsComplete; }
};

class DadRoomLogic : public engine::Component {
 public:
  static constexpr float kVoiceVolume = 0.6f;

  engine::Ref<HOManager> _levelManager;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::SceneObject> _gameCanvas;

  void StartMiniGame();

 protected:
  void Awake() override;

 private:
  engine::Routine StartScene();
  engine::Routine TalkLines();
};

}  // namespace QEV
