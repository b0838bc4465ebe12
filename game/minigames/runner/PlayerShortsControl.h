#pragma once
// The runner's character: it jumps while the child touches the screen, takes
// a try for each toy that hits it and stumbles, and at game over hands the
// rating to the logic and plays the closing shorts "short_005" to
// "short_010", which end on the map.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Contacts2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Image.h"
#include "game/cutscenes/ShortMove.h"

namespace QEV {

class GRunnerLogic;

class PlayerShortsControl : public ShortMove, public engine::IContactHandler2D {
 public:
  static constexpr const char* kRunSound = "GRun";
  static constexpr const char* kJumpSound = "GJump";
  static constexpr const char* kHitLine = "tb_c_1-1";
  static constexpr const char* kJumpParameter = "isJump";
  static constexpr float kJumpHalf = 0.25f;

  // Scene data.
  float jumpForce = 2.5f;
  engine::Ref<GRunnerLogic> game2Logic;
  engine::Ref<engine::ParticleSystem> stumbleParticle;
  engine::Ref<engine::Transform> zoomCameraPosition;
  std::vector<engine::Ref<engine::SceneObject>> toyForFall;
  engine::Ref<engine::SceneObject> SkipButton;
  engine::Ref<engine::Image> StumblePanel;

  engine::Ref<engine::Animator> controlledAnimator;

  void Jump(float force);
  // Ends the game: `collision` is the toy's collider that made the contact
  // (null when the heap went by untouched). Only the first call acts.
  void GameOver(engine::Collider2D* collision);
  // The closing cutscene, one short after the other.
  void Short5();
  void Short6();
  void Short7();
  void Short8();
  void Short9();
  void Short10();
  // true: close up on `zoomCameraPosition`; false: back to the whole view.
  void ResizeCamera(bool toSmall);
  void GoToNextLevel();

  bool isGrounded() const { return _isGrounded; }
  bool isGameOver() const { return _isGameOver; }
  int triesLeft() const { return _tries; }

  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine PlaySound(std::string sound, float delay);
  engine::Routine Stumble();
  // Shows the short's state and runs `onStart` when it begins, `next` when it ends.
  void PlayShort(const char* state, engine::Action onStart, engine::Action next);

  engine::Vector3 _playerPosition;
  engine::Ref<engine::Transform> _character;
  bool _isGrounded = true;
  bool _isGameOver = false;
  int _tries = 0;
};

}  // namespace QEV
