/*
 * Reads the progress and gathers the buttons in `Awake`, so both are ready when `Start` chooses
 * between the intro and the map. Both ways lead to `LoadMap`, which opens the reached buttons,
 * swaps the visible objects and, up to the last halo level, starts the routine that marks the next
 * button.
 */
#include "game/map/MapController.h"

#include <string>

#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "game/cutscenes/AnimationWaiter.h"
#include "game/map/Progress.h"
#include "game/map/Pulse.h"
#include "game/map/SceneTree.h"

namespace QEV {

using Audio::AudioController;

void MapController::StopAllVoices() { AudioController::Release(Audio::StreamGroup::VOICE); }

void MapController::Awake() {
  AudioController::PlayMusic("Loop_" + std::to_string(engine::Random::Range(1, 3)), 0.3f, true);
  if (engine::Prefs::HasKey(Progress::available_level)) {
    availableLevel_ = engine::Prefs::GetInt(Progress::available_level);
  } else {
    availableLevel_ = 1;
    Progress::Store(Progress::available_level, 1);
  }
  _buttons.clear();
  if (_mapCanvas) {
    for (MapButtonController* button : MapTree::ActiveComponentsUnder<MapButtonController>(*_mapCanvas))
      _buttons.emplace_back(button);
  }
}

void MapController::Start() {
  StopAllVoices();
  // The choice rests on the level alone: the intro plays at each start while the stored level is
  // 1.
  if (availableLevel_ == 1)
    PlayIntro();
  else
    LoadMap();
}

void MapController::PlayIntro() {
  // Without the short there is no animation to end and call `LoadMap`, so it is called here.
  if (!_short) {
    engine::Log::Error("MapController: no intro short; the map shows at once");
    LoadMap();
    return;
  }
  _short->gameObject().SetActive(true);
  _short->Play(intro_state);
  const engine::Action onStart([] {
    AudioController::PlaySound(intro_sound, Audio::StreamGroup::FX, 1.0f, false);
    AudioController::PlayVoice(intro_voice, 1.0f, false);
  });
  StartRoutine(WaitForAnimation(_short, intro_state, onStart, engine::Action(this, &MapController::LoadMap)));
}

void MapController::LoadMap() {
  ActivateButtons();
  if (_mapCanvas) _mapCanvas->SetActive(true);
  if (_bg) _bg->SetActive(true);
  if (_short) _short->gameObject().SetActive(false);
}

void MapController::ActivateButtons() {
  // At level 3 this opens levels 1 to 3; always-open buttons are left out because their own
  // `Start` activates them.
  for (const auto& button : _buttons)
    if (button && availableLevel_ >= button->_levelIndex && !button->IsAlwaysOpen) button->Activate();
  if (availableLevel_ <= last_halo_level) _autoSelection = StartRoutine(AutoSelection());
}

engine::Routine MapController::AutoSelection() {
  if (availableLevel_ <= 0) {
    engine::Log::Error("MapController: \"Available Level\" " + std::to_string(availableLevel_) +
                       " points at no button; no halo");
    co_return;
  }
  if (availableLevel_ > static_cast<int>(_buttons.size())) co_return;
  // Picks by position, not by `_levelIndex`: level 3 takes `_buttons[2]`, so the gathered order
  // has to follow the levels. The two checks above keep the index within the list.
  MapButtonController* button = _buttons[availableLevel_ - 1].get();
  if (!button) co_return;
  button->GreenButton();
  MapPulse::Start(button->transform());
}

}  // namespace QEV
