/*
 * Drives the hunt from start to result panel. Start brings up the level before it fetches the
 * panel and timer from the overlay, then starts the countdown. Level completion and time-out both
 * lead to EndGame, where `_gameEnded` lets only the first through. The stars come from the level's
 * remaining photos plus a charge for levels that never started.
 */
#include "game/minigames/photo/PhotoManager.h"

#include <string>

#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/pieces/CameraMovement.h"

namespace QEV {

using Audio::AudioController;

int PhotoManager::StarsForMissing(int missing) {
  if (missing < 3) return 5;
  if (missing < 5) return 4;
  if (missing < 7) return 3;
  if (missing < 9) return 2;
  return 1;
}

// With one level to play and started, 2 photos left give 2 + 4 * 0 = 2 missing and 5 stars. If no
// level could start, 0 + 4 * 1 = 4 missing gives 4 stars.
int PhotoManager::CountStars(int rest) const {
  return StarsForMissing(rest + kPhotosPerLevel * (_levelsToPlay - _countOfPlayedLevels));
}

void PhotoManager::Awake() { instance_ = this; }

void PhotoManager::OnDestroy() {
  // A newer manager may have taken the slot already; only the current holder clears it.
  if (instance_.get() == this) instance_ = {};
}

void PhotoManager::Start() {
  AudioController::PlayMusic("Loop_" + std::to_string(engine::Random::Range(1, 3)), kMusicVolume, true);
  ActivateLevel();
  if (PhotoUIManager* ui = PhotoUIManager::Instance()) {
    _resultPanel = ui->GetResultPanel();
    _timer = ui->GetTimer();
  }
  if (_timer) {
    // The callback tests this reference, so a timer that fires after the manager is destroyed does
    // nothing.
    engine::Ref<PhotoManager> self(this);
    _timer->StartTimer(_timeForPlay, [self] {
      if (self) self->EndGame();
    });
  } else {
    engine::Log::Error("PhotoManager: no timer on the overlay; the level has no time limit");
  }
  AudioController::PlaySound(kStartPhrase, Audio::StreamGroup::VOICE, kPhraseVolume, false);
}

void PhotoManager::ActivateLevel() {
  const engine::Template* source = _levels.empty() ? nullptr : _levels.front();
  if (!source) {
    engine::Log::Error("PhotoManager: no level to play");
    return;
  }
  engine::SceneObject* copy = engine::Resources::Instantiate(*source, _levelContainer.get());
  // Activation comes before InitLevel because the level picks its first task in Awake, and
  // InitLevel shows it.
  if (copy) copy->SetActive(true);
  PhotoLevel* level = copy ? copy->GetComponent<PhotoLevel>() : nullptr;
  if (!level) {
    engine::Log::Error("PhotoManager: level " + source->path + " has no PhotoLevel");
    return;
  }
  _currentLevel = level;
  level->InitLevel();
  level->OnLevelComplete += engine::Delegate<void()>(this, &PhotoManager::OnLevelComplete);
  // Reached only when a level really started; the early returns above leave it uncounted, which
  // CountStars charges for.
  ++_countOfPlayedLevels;
}

void PhotoManager::OnLevelComplete() { EndGame(); }

void PhotoManager::EndGame() {
  // The level's end and the time-out can both come: the game ends once.
  if (_gameEnded) return;
  _gameEnded = true;
  if (engine::Camera* camera = engine::Camera::main())
    if (auto* pan = camera->gameObject().GetComponent<CameraMovement>()) pan->StopBG();
  if (_timer) _timer->Stop();
  int rest = 0;
  if (_currentLevel) {
    _currentLevel->DeactivatePhotoObjects();
    rest = _currentLevel->GetRestPhotos();
  }
  if (_resultPanel)
    _resultPanel->ShowPanel(CountStars(rest));
  else
    engine::Log::Error("PhotoManager: no result panel to show");
}

}  // namespace QEV
