/*
 * Start launches two routines side by side: one covers the end of the intro with a fade and shows
 * the game, the other speaks two lines and then starts the toy launcher. The launcher reuses idle
 * toys from a fixed pool until the toy phase is over, then sends the heap. FinishGame rates the
 * time since the launcher began, and `isGameEnd` tells the launcher to quit.
 */
#include "game/minigames/runner/GRunnerLogic.h"

#include <string>

#include "ads/core/AdsManager.h"
#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/minigames/runner/PlayerShortsControl.h"
#include "game/pieces/Fader.h"

namespace QEV {

namespace {

using Audio::AudioController;
using Audio::StreamGroup;

constexpr float kMusicVolume = 0.4f;
constexpr float kVoiceVolume = 0.6f;
constexpr float kFadeTime = 0.3f;
// The fade starts this much before the intro clip ends, so the screen is
// covered when it does.
constexpr float kFadeLead = kFadeTime + 0.01f;
// Bounds in seconds of the random pause after each toy launch.
constexpr float kMinToyGap = 1.8f;
constexpr float kMaxToyGap = 2.5f;
// Seconds before looking again for an idle toy when the whole pool is moving.
constexpr float kPoolPoll = 0.2f;
constexpr float kStopDelay = 0.2f;
constexpr float kPanelDelay = 1;

// The game's clock, in seconds; only differences of it are used.
float SceneTime() { return engine::Time::time(); }

// Waits the time a voice line still needs (0.1 s for one that did not start).
engine::Routine Voice(const char* line) {
  const float left = AudioController::PlayVoice(line, kVoiceVolume, false).TimeLeft();
  co_await engine::WaitForSeconds{left};
}

}  // namespace

int GRunnerLogic::TriesForAge() { return engine::Prefs::GetInt(kAgeCategoryKey, 0) == 0 ? 3 : 2; }

// The limits are strict. With a distance of 30, lasting 27 s fails 27 > 28 but passes 27 > 26, so
// 4 stars; exactly 28 s is also 4.
int GRunnerLogic::StarsFor(float elapsed, int distance) {
  if (elapsed > static_cast<float>(distance - 2)) return 5;
  if (elapsed > static_cast<float>(distance - 4)) return 4;
  if (elapsed > static_cast<float>(distance - 6)) return 3;
  if (elapsed > static_cast<float>(distance - 8)) return 2;
  return 1;
}

void GRunnerLogic::Awake() { tries = TriesForAge(); }

void GRunnerLogic::Start() {
  AudioController::PlayMusic("Loop_" + std::to_string(engine::Random::Range(1, 4)), kMusicVolume, true);
  StartRoutine(StartScene());
  StartRoutine(VoiceScene());
  tries = TriesForAge();
  if (duckHeap) duckHeap->onSlideEnd = engine::Action(this, &GRunnerLogic::OnHeapPassed);
}

engine::Routine GRunnerLogic::StartScene() {
  AudioController::PlaySound("CutScene_3", StreamGroup::FX, 1, false);
  const float length = _startScene ? _startScene->GetCurrentAnimatorStateInfo(0).length : 0;
  // For a 5 s clip this waits 4.69 s; the 0.3 s fade then ends at 4.99 s, just before the clip
  // does.
  co_await engine::WaitForSeconds{length - kFadeLead};
  if (Fader* fader = Fader::Instance()) fader->Fade(kFadeTime);
  else engine::Log::Error("GRunnerLogic: no fader to cover the end of the intro");
  co_await engine::WaitForSeconds{kFadeTime};
  if (_startScene) _startScene->gameObject().SetActive(false);
  StartMiniGame();
}

engine::Routine GRunnerLogic::VoiceScene() {
  co_await Voice("n_c_1-3");
  co_await Voice("ol_c_1-31");
  // Toys wait for both lines, whether or not the intro picture has gone by then.
  StartRoutine(GenerateToys());
}

void GRunnerLogic::StartMiniGame() {
  AdsManager::ShowSmallBanner(AdPosition::Undefined);
  for (const auto& object : forActivate)
    if (object) object->SetActive(true);
  // The scenery scrolls from the moment the game shows.
  for (const auto& layer : movingBackground)
    if (layer && !layer->isMoving) layer->MoveForever();
}

engine::Routine GRunnerLogic::GenerateToys() {
  // Taken before the third line is spoken, so that line's length counts towards the time played
  // and the stars.
  _timeOfPlay = SceneTime();
  if (!SceneManagement::SceneLoaderBase::IsLoadingLevel()) co_await Voice("ol_c_1-32");
  while (true) {
    const float elapsed = SceneTime() - _timeOfPlay;
    // Once the heap is sent, elapsed is at least the full distance, so any ending from here on
    // earns 5 stars.
    if (elapsed >= static_cast<float>(fiveStarsDistance)) {
      if (!isGameEnd && duckHeap) duckHeap->MoveToy();
      co_return;
    }
    if (isGameEnd) co_return;
    Toy* free = nullptr;
    // The first idle toy in list order is taken, so a toy is never relaunched while it is still
    // moving.
    for (const auto& toy : toys)
      if (toy && !toy->isMoving) {
        free = toy.get();
        break;
      }
    if (!free) {
      co_await engine::WaitForSeconds{kPoolPoll};
      continue;
    }
    if (!toySprites.empty())
      if (auto* renderer = free->GetComponent<engine::SpriteRenderer>())
        renderer->SetSprite(toySprites[engine::Random::Range(0, static_cast<int>(toySprites.size()))]);
    free->MoveToy();
    co_await engine::WaitForSeconds{engine::Random::Range(kMinToyGap, kMaxToyGap)};
  }
}

void GRunnerLogic::OnHeapPassed() {
  // A heap the child jumped over still ends the game.
  if (isGameEnd) return;
  if (player) player->GameOver(nullptr);
  else engine::Log::Error("GRunnerLogic: the heap went by and no character is set to end the game");
}

engine::Routine GRunnerLogic::FinishGame() {
  if (isGameEnd) co_return;
  // This routine runs on the character's component and can outlive this object, so the reference
  // is checked after each wait before members are touched.
  const engine::Ref<GRunnerLogic> self = this;
  AdsManager::HideSmallBanner();
  const float elapsed = SceneTime() - _timeOfPlay;
  // Set before the first wait: a second call returns at once, and GenerateToys stops at its next
  // wake instead of launching a toy after StopMoving.
  isGameEnd = true;
  _countOfStars = StarsFor(elapsed, fiveStarsDistance);
  // Raises a stored level of 0 or 1 to 2; higher progress is left as it is.
  if (engine::Prefs::GetInt(ResultPanelUI::kAvailableLevelKey, 0) <= 1)
    engine::Prefs::SetInt(ResultPanelUI::kAvailableLevelKey, kRunnerLevel);

  co_await engine::WaitForSeconds{kStopDelay};
  if (!self) co_return;
  StopMoving();
  co_await engine::WaitForSeconds{kPanelDelay};
  if (!self) co_return;
  if (_resultPanel) _resultPanel->ShowPanel(_countOfStars);
  else engine::Log::Error("GRunnerLogic: no result panel to show " + std::to_string(_countOfStars) + " stars");
}

void GRunnerLogic::StopMoving() {
  for (const auto& layer : movingBackground)
    if (layer) layer->StopMoving();
  for (const auto& toy : toys)
    if (toy) toy->StopMoving();
  if (duckHeap) duckHeap->StopMoving();
}

}  // namespace QEV
