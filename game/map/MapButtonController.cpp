/*
 * Prepares a button in one pass: collects its star images, settles the count with the saved
 * progress, then enables and colours. An always-open button starts this itself; others wait for an
 * `Activate` call.
 */
#include "game/map/MapButtonController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/map/Progress.h"
#include "game/map/SceneTree.h"

namespace QEV {

void MapButtonController::Start() {
  if (IsAlwaysOpen) Activate();
}

void MapButtonController::Initialize() {
  _button = GetComponent<engine::Button>();
  _stars.clear();
  if (_starsContainer) {
    for (engine::Image* image : MapTree::ActiveComponentsUnder<engine::Image>(*_starsContainer))
      _stars.emplace_back(image);
  }
  // A saved count replaces the scene's; only a missing key writes the scene value back.
  const std::string key = Progress::LevelStarsKey(_levelIndex);
  if (engine::Prefs::HasKey(key))
    _starsCount = engine::Prefs::GetInt(key);
  else
    Progress::Store(key, _starsCount);
}

void MapButtonController::Activate() {
  Initialize();
  if (_button)
    _button->SetInteractable(true);
  else
    engine::Log::Error("MapButtonController: no button on " + gameObject().name());
  // A count of 5 with three images colours 3; a negative one colours none.
  const int shown = std::clamp(_starsCount, 0, static_cast<int>(_stars.size()));
  for (int i = 0; i < shown; ++i)
    if (_stars[i]) _stars[i]->SetColor(engine::Color::white());
}

void MapButtonController::GreenButton() {
  if (_greenOreol) _greenOreol->SetActive(true);
}

}  // namespace QEV
