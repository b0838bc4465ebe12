/*
 * Runs the character through a dodging phase and then a cutscene. During the run Update starts
 * jumps from the ground, and OnTriggerEnter2D turns a toy's contact into a stumble or the end of
 * the game. _isGameOver divides the phases: GameOver sets it once, and input, contacts and the
 * restart of the run sound all test it. From there Short5 to Short10 form a chain in which
 * PlayShort is handed the following step each time, ending in GoToNextLevel.
 */
#include "game/minigames/runner/PlayerShortsControl.h"

#include <utility>

#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/input/Pointer.h"
#include "engine/objects/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/runner/GRunnerLogic.h"
#include "game/world/SceneLoader.h"

namespace QEV {

namespace {

using Audio::AudioController;
using Audio::StreamGroup;
namespace tw = engine::tween;

constexpr float kStumbleFlash = 0.2f;
constexpr float kStumbleHold = 0.1f;
constexpr float kStumbleFade = 0.8f;
constexpr float kPunchTime = 0.15f;
constexpr float kShakeTime = 0.3f;
constexpr engine::Vector3 kFallTarget{-15, -3, 0};
constexpr float kFallPower = 4;
constexpr float kFallTime = 1;
constexpr float kZoomInTime = 0.6f;
constexpr float kZoomOutTime = 0.1f;
constexpr float kCloseSize = 3;
constexpr float kWholeSize = 5.4f;
constexpr engine::Vector3 kWholeView{0, 0, -10};
constexpr float kLastLineDelay = 0.4f;

// The run sound loops, so it lasts until it is stopped: a jump, a stumble, game over and
// destruction each do that.
void StartRunSound() { AudioController::PlaySound(PlayerShortsControl::kRunSound, StreamGroup::FX, 1, true); }
void StopRunSound() { AudioController::StopSound(PlayerShortsControl::kRunSound); }

}  // namespace

void PlayerShortsControl::Start() {
  _isGrounded = true;
  _isGameOver = false;
  _tries = GRunnerLogic::tries;
  controlledAnimator = gameObject().GetComponentInChildren<engine::Animator>();
  _playerPosition = transform().position();
  _character = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  InitShorts();
  StartRunSound();
}

void PlayerShortsControl::Update() {
  if (_isGameOver || !_isGrounded || (game2Logic && game2Logic->isGameEnd)) return;
  // A touch still held on landing starts another jump, since touchCount is tested each frame.
  if (engine::Pointer::touchCount() > 0 || engine::Pointer::pressedThisFrame()) Jump(jumpForce);
}

void PlayerShortsControl::Jump(float force) {
  StopRunSound();
  _isGrounded = false;
  if (controlledAnimator) controlledAnimator->SetBool(kJumpParameter, true);
  // A tween left on this transform would compete with the new one for the position.
  tw::Kill(&transform());
  tw::Move(transform(), _playerPosition + engine::Vector3{0, force, 0}, kJumpHalf).SetLink(this).OnComplete([this] {
    StartRoutine(PlaySound(kJumpSound, 0.1f));
    tw::Move(transform(), _playerPosition, kJumpHalf).SetLink(this).OnComplete([this] {
      _isGrounded = true;
      if (controlledAnimator) controlledAnimator->SetBool(kJumpParameter, false);
    });
  });
}

// Plays a sound once, waits out its remaining time and then restores the run loop. If the sound is
// already playing, only the restoring is left to do.
engine::Routine PlayerShortsControl::PlaySound(std::string sound, float delay) {
  co_await engine::WaitForSeconds{delay};
  if (!AudioController::IsSoundPlaying(sound)) {
    const float left = AudioController::PlaySound(sound, StreamGroup::FX, 1, false).TimeLeft();
    co_await engine::WaitForSeconds{left};
  }
  // Game over may have come during the waits, so the flag is read here; the second test keeps
  // overlapping calls from starting the loop twice.
  if (!_isGameOver && !AudioController::IsSoundPlaying(kRunSound)) StartRunSound();
}

void PlayerShortsControl::OnTriggerEnter2D(engine::Collider2D& other) {
  if (_isGameOver || !other.gameObject().CompareTag("Toy")) return;
  AudioController::PlaySound(kHitLine, StreamGroup::VOICE, 1, false);
  Toy* toy = other.gameObject().GetComponent<Toy>();
  // Tries are tested before one is taken: with 2 tries the first two hits cause a stumble and the
  // third ends the game. A heap ends it whatever is left.
  if (_tries <= 0 || (toy && toy->isHeap)) {
    GameOver(&other);
    return;
  }
  --_tries;
  StartRoutine(Stumble());
}

engine::Routine PlayerShortsControl::Stumble() {
  StopRunSound();
  StartRoutine(PlaySound(kJumpSound, 0));
  if (stumbleParticle) stumbleParticle->Play();
  if (StumblePanel) tw::Fade(*StumblePanel, 1, kStumbleFlash);
  if (_character) {
    engine::Ref<engine::Transform> character = _character;
    // The punch acts on the child, not on the transform that Jump moves, so the Kill in Jump does
    // not target it. The callback checks its own reference because the child may be gone by then.
    tw::PunchScale(*_character, {-0.1f, -0.1f, -0.1f}, kPunchTime, 10, 1).OnComplete([character] {
      if (character) tw::PunchScale(*character, {0.08f, 0.08f, 0.08f}, kPunchTime, 10, 1);
    });
    tw::PunchRotation(*_character, {0, 0, 10}, kShakeTime, 10, 1);
  }
  if (!toyForFall.empty() && toyForFall.front()) {
    // The toy leaves the list only when its fall completes, and the next one then moves to the
    // front.
    tw::Jump(toyForFall.front()->transform(), kFallTarget, kFallPower, 1, kFallTime).SetLink(this).OnComplete([this] {
      if (!toyForFall.empty()) toyForFall.erase(toyForFall.begin());
    });
  }
  co_await engine::WaitForSeconds{kStumbleHold};
  if (StumblePanel) tw::Fade(*StumblePanel, 0, kStumbleFade);
}

void PlayerShortsControl::GameOver(engine::Collider2D* collision) {
  if (_isGameOver) return;
  // Set before the sound stops, so a PlaySound routine still waiting does not bring the run loop
  // back.
  _isGameOver = true;
  StopRunSound();
  // Nothing more may touch the character.
  if (collision) engine::Destroy(collision);
  if (auto* own = GetComponent<engine::Collider2D>()) {
    own->SetEnabled(false);
    engine::Destroy(own);
  }
  if (auto* body = GetComponent<engine::Rigidbody2D>()) engine::Destroy(body);
  if (game2Logic) StartRoutine(game2Logic->FinishGame());
  else engine::Log::Error("PlayerShortsControl: no runner logic to finish the game on " + gameObject().name());
  if (controlledAnimator) controlledAnimator->gameObject().SetActive(false);
  if (SkipButton) SkipButton->SetActive(true);
  Short5();
}

void PlayerShortsControl::OnDestroy() {
  if (AudioController::IsSoundPlaying(kRunSound)) StopRunSound();
}

// Leaves the timing of both callbacks to _Waiter. With no animator at the current index it logs
// and runs neither callback, so the chain of shorts stops there.
void PlayerShortsControl::PlayShort(const char* state, engine::Action onStart, engine::Action next) {
  if (_currentAnimator >= static_cast<int>(_shortAnimator.size()) || !_shortAnimator[_currentAnimator]) {
    engine::Log::Error(std::string("PlayerShortsControl: no animator for \"") + state + "\" on " + gameObject().name());
    return;
  }
  const engine::Ref<engine::Animator> animator = _shortAnimator[_currentAnimator];
  animator->Play(state, 0);
  StartRoutine(_Waiter(animator, state, std::move(onStart), std::move(next)));
}

void PlayerShortsControl::Short5() {
  if (_currentAnimator < static_cast<int>(_short.size()) && _short[_currentAnimator])
    _short[_currentAnimator]->SetActive(true);
  PlayShort("short_005", engine::Action::Owned(this, [this] {
              AudioController::PlaySound("CutScene_4", StreamGroup::FX, 1, false);
              AudioController::PlayVoice("n_c_1-4", 1, false);
              ResizeCamera(true);
            }),
            engine::Action(this, &PlayerShortsControl::Short6));
}

void PlayerShortsControl::Short6() {
  Increment();
  PlayShort("short_006", nullptr, engine::Action(this, &PlayerShortsControl::Short7));
}

void PlayerShortsControl::Short7() {
  Increment();
  PlayShort("short_007", engine::Action::Owned(this, [this] {
              transform().SetPosition({0, 0, 0});
              ResizeCamera(false);
            }),
            engine::Action(this, &PlayerShortsControl::Short8));
}

void PlayerShortsControl::Short8() {
  Increment();
  PlayShort("short_008", [] { AudioController::PlayVoice("ol_c_1-1", 1, false); },
            engine::Action(this, &PlayerShortsControl::Short9));
}

void PlayerShortsControl::Short9() {
  Increment();
  PlayShort("short_009", [] { AudioController::PlayVoice("ol_c_1-2", 1, false); },
            engine::Action(this, &PlayerShortsControl::Short10));
}

void PlayerShortsControl::Short10() {
  Increment();
  PlayShort("short_010", engine::Action::Owned(this, [this] {
              tw::DelayedCall(kLastLineDelay, [] { AudioController::PlayVoice("ol_c_1-3", 1, false); }, true)
                  .SetLink(this);
            }),
            engine::Action(this, &PlayerShortsControl::GoToNextLevel));
}

// Only the position is animated; the size changes at once, so a close-up has size 3 while the
// camera still travels for 0.6 s. The move takes all three coordinates of zoomCameraPosition, so
// its z becomes the camera's.
void PlayerShortsControl::ResizeCamera(bool toSmall) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::Log::Error("PlayerShortsControl: no main camera to zoom");
    return;
  }
  if (toSmall) {
    if (!zoomCameraPosition) {
      engine::Log::Error("PlayerShortsControl: no close-up position for the camera on " + gameObject().name());
      return;
    }
    tw::Move(camera->transform(), zoomCameraPosition->position(), kZoomInTime).SetLink(camera);
    camera->SetOrthographicSize(kCloseSize);
  } else {
    tw::Move(camera->transform(), kWholeView, kZoomOutTime).SetLink(camera);
    camera->SetOrthographicSize(kWholeSize);
  }
}

void PlayerShortsControl::GoToNextLevel() {
  SceneManagement::SceneLoader::SwitchToScene(Scenes::Map, TransitionMethod::Default, -1,
                                              engine::LoadSceneMode::Single);
}

}  // namespace QEV
