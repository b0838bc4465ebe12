/*
 * Shows the pause state as a dialogue. The back key, the blocker and the application's move to the
 * background only change the pause in PauseManager; its event then reaches OnPause, which opens or
 * closes the panel. ShowPannel also adjusts the screen's sleep timeout.
 */
#include "framework/ui/PausePanel.h"

#include "engine/scenes/SceneManager.h"
#include "foundation/ads/AdsInterop.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/ui/KeyListener.h"
#include "framework/ui/PauseManager.h"

namespace QEV {

void PausePanel::Start() {
  ShowPannel(false, false);
  // Looked up after the initial close, so that close returns early in ShowPannel and leaves the
  // sleep timeout alone.
  sleeplessScene = SceneManagement::SceneLoaderBase::FindOffer<SceneManagement::SleeplessSceneBaseOffer>();
}

void PausePanel::OnEnable() {
  DialoguePanel::OnEnable();
  // The event reports changes only, so a pause begun while the panel was disabled has to be read
  // here.
  OnPause(PauseManager::IsPaused());
  PauseManager::OnPause += engine::Delegate<void(bool)>(this, &PausePanel::OnPause);
  if (show_on_esc_) KeyListener::AddKey(engine::KeyCode::Escape, engine::Delegate<void(engine::KeyCode)>(this, &PausePanel::BackKey));
}

void PausePanel::OnDisable() {
  DialoguePanel::OnDisable();
  // Unsubscribing comes before the resume below, so this panel does not react to the change it
  // causes itself.
  PauseManager::OnPause -= engine::Delegate<void(bool)>(this, &PausePanel::OnPause);
  // A panel that goes away must not leave the game paused behind it.
  if (PauseManager::IsPaused()) PauseManager::SetPause(false);
  if (show_on_esc_) KeyListener::OnKeyPressed -= engine::Delegate<void(engine::KeyCode)>(this, &PausePanel::BackKey);
}

void PausePanel::OnPause(bool pause) {
  if (AdsInterop::interstitial_shown() || AdsInterop::rewarded_shown()) return;
  ShowPannel(pause, true);
}

void PausePanel::BackKey(engine::KeyCode key) {
  if (key == engine::KeyCode::Escape) PauseManager::TogglePause();
}

// No direct close is needed: ending the pause raises OnPause, which closes the panel.
void PausePanel::OnBlockerClick() { PauseManager::SetPause(false); }

void PausePanel::ShowPannel(bool show, bool use_tween) {
  DialoguePanel::ShowPannel(show, use_tween);
  if (!sleeplessScene) return;
  // An open panel passes false whatever the scene; a closed one asks the offer about the active
  // scene's name.
  const bool neverSleep = !show && sleeplessScene->IsNotSleep(engine::SceneManager::GetActiveScene().name());
  SceneManagement::SleeplessSceneBaseOffer::SetSleepTimeout(neverSleep);
}

void PausePanel::OnApplicationPause(bool paused) {
  if (paused && !ignore_application_pause) PauseManager::SetPause(true);
}

}  // namespace QEV
