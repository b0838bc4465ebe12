/*
 * Takes a level from its templates to the result panel. Start makes the panoramas inactive, shows
 * the first and allows panning once the opening phrase has run. Finds update the counters, and a
 * completed panorama leads either to NextBackground or to the result. _restOfBackgrounds counts
 * the panoramas not yet shown, so it is already zero while the last one is played; _changing and
 * _finished block overlapping changes and late panning.
 */
#include "game/minigames/binoculars/BinocularsManager.h"

#include <string>

#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"

namespace QEV {

using Audio::AudioController;

int BinocularsManager::StarsForTime(double seconds, int panoramas) {
  // The limits grow with the number of panoramas and are exclusive: two panoramas in 79 s earn 5
  // stars, in exactly 80 s they earn 4.
  if (seconds < 40.0 * panoramas) return 5;
  if (seconds < 55.0 * panoramas) return 4;
  if (seconds < 70.0 * panoramas) return 3;
  return 2;
}

// The clock starts here, so the opening phrase and the changes between panoramas count towards the
// time for the stars.
void BinocularsManager::Awake() { _loadedAt = engine::Time::timeAsDouble(); }

void BinocularsManager::Start() {
  AudioController::PlayMusic("Loop_" + std::to_string(engine::Random::Range(1, 3)), kMusicVolume, true);
  if (_countOfBackgrounds > static_cast<int>(_allBackgrounds.size())) {
    engine::Log::Error("BinocularsManager: " + std::to_string(_countOfBackgrounds) + " panoramas asked, " +
                       std::to_string(_allBackgrounds.size()) + " given");
    _countOfBackgrounds = static_cast<int>(_allBackgrounds.size());
  }
  InitializeBackgrounds();
  ActivateCurrentBG();
  StartRoutine(AllowPanningAfter(StartPhrases()));
}

void BinocularsManager::InitializeBackgrounds() {
  _allBackgroundsNEW.clear();
  for (int i = 0; i < _countOfBackgrounds && !_allBackgrounds.empty(); ++i) {
    const engine::Template* source = _allBackgrounds.front();
    // Taken off the list before it is tried, so a failed template is not met again and the next
    // pass gets the following one.
    _allBackgrounds.erase(_allBackgrounds.begin());
    engine::SceneObject* copy = source ? engine::Resources::Instantiate(*source, _levelsContainer.get()) : nullptr;
    BinocularsBackground* background = copy ? copy->GetComponent<BinocularsBackground>() : nullptr;
    if (!background) {
      engine::Log::Error("BinocularsManager: panorama " + std::to_string(i) + " has no BinocularsBackground");
      continue;
    }
    background->OnObjectFocus += engine::Delegate<void()>(this, &BinocularsManager::OnObjectFocus);
    background->OnCompleteBackground += engine::Delegate<void()>(this, &BinocularsManager::OnCompleteBackground);
    // Parked until its turn; ActivateCurrentBG brings it on.
    background->Activate(false);
    _allBackgroundsNEW.emplace_back(background);
  }
  // Panoramas that could not be made are not waited for.
  _restOfBackgrounds = static_cast<int>(_allBackgroundsNEW.size());
  // Lowered as well, since both the index of the next panorama and the star limits use it. If 3
  // are asked and 1 fails, both counts are 2 and play starts at index 0.
  _countOfBackgrounds = _restOfBackgrounds;
}

void BinocularsManager::ActivateCurrentBG() {
  // With 3 panoramas and 3 left the index is 0; with 2 left it is 1.
  const int index = _countOfBackgrounds - _restOfBackgrounds;
  if (_restOfBackgrounds <= 0 || index < 0 || index >= static_cast<int>(_allBackgroundsNEW.size())) {
    engine::Log::Error("BinocularsManager: no panorama left to show");
    return;
  }
  _currentBackground = _allBackgroundsNEW[index];
  _currentBackground->Activate(true);
  if (_current_Total_Progress[0]) _current_Total_Progress[0]->SetText("0");
  if (_current_Total_Progress[1])
    _current_Total_Progress[1]->SetText(std::to_string(_currentBackground->GetTotalObjectsNumber()));
  // Lowered when the panorama is shown, not when it is done: OnCompleteBackground relies on zero
  // meaning that the current one is the last.
  --_restOfBackgrounds;
}

float BinocularsManager::StartPhrases() {
  return AudioController::PlaySound(kStartPhrase, Audio::StreamGroup::VOICE, 1.0f, false);
}

engine::Routine BinocularsManager::AllowPanningAfter(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  // The state is tested after the wait because the panorama may have been completed during the
  // phrase, and panning must stay off during a change and after the end.
  if (_currentBackground && !_changing && !_finished) _currentBackground->EnableMove(true);
}

void BinocularsManager::OnObjectFocus() {
  if (!_currentBackground) return;
  const int found = _currentBackground->GetProgress();
  if (_current_Total_Progress[0]) _current_Total_Progress[0]->SetText(std::to_string(found));
  // The counter takes a zero-based index, so the first find passes 0.
  if (resultCounter) resultCounter->StartShow(found - 1);
}

void BinocularsManager::OnCompleteBackground() {
  // One change at a time, only for a panorama that is done, and nothing
  // after the end: no panorama is skipped.
  if (_changing || _finished || !_currentBackground || !_currentBackground->IsBackgroundComplete()) return;
  // True while panoramas remain to be shown. The flag is set before the routine starts, so another
  // completion cannot start a second change.
  if (!IsLevelComplete()) {
    _changing = true;
    StartRoutine(NextBackground());
    return;
  }
  _finished = true;
  if (_currentBackground) _currentBackground->EnableMove(false);
  if (_resultPanel) _resultPanel->ShowPanel(CalcStars());
  if (resultCounter) resultCounter->gameObject().SetActive(false);
}

engine::Routine BinocularsManager::NextBackground() {
  if (_currentBackground) _currentBackground->EnableMove(false);
  if (_blur) _blur->SetEnabled(true);
  co_await engine::NextFrame{};
  // Starting from 0, the blur takes seven steps of 1.5 to reach 10.5, the first value not below
  // 10. Without a blur both loops are skipped and the panoramas still change.
  while (_blur && _blur->blurSize() < kBlurTop) {
    _blur->SetBlurSize(_blur->blurSize() + kBlurStep);
    co_await engine::NextFrame{};
  }
  // The swap happens at full blur, which hides the jump, and the old panorama is parked before
  // _currentBackground moves on to the new one.
  if (_currentBackground) _currentBackground->Activate(false);
  ActivateCurrentBG();
  while (_blur && _blur->blurSize() > 0) {
    _blur->SetBlurSize(_blur->blurSize() - kBlurStep);
    co_await engine::NextFrame{};
  }
  if (_blur) _blur->SetEnabled(false);
  co_await engine::NextFrame{};
  const float phrase = AudioController::PlaySound(kNextPhrase, Audio::StreamGroup::VOICE, 1.0f, false);
  co_await engine::WaitForSeconds{phrase};
  // Panning comes back only after the phrase, and the change counts as over only then.
  if (_currentBackground) _currentBackground->EnableMove(true);
  _changing = false;
}

int BinocularsManager::CalcStars() const {
  return StarsForTime(engine::Time::timeAsDouble() - _loadedAt, _countOfBackgrounds);
}

}  // namespace QEV
