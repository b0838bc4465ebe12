#pragma once
// The one pause state of the game. While paused the time scale is 0, and
// OnPause tells every change (once per real change, with the new value).
//
// Three sources pause and resume, and the user's comes first:
// - the user (SetPause(x), TogglePause, pause buttons and panel) sets both the
//   effective pause and the user's pause;
// - a full-screen ad (AdShown, AdClosed) changes the effective pause only
//   while the user has not paused;
// - the application going to the background and back changes it only while
//   the user has not paused and no interstitial or rewarded ad is shown.
//
// Main thread only.
#include "engine/core/Delegate.h"
#include "engine/routines/Routine.h"
#include "foundation/app/AgentEvent.h"
#include "foundation/events/SafeEvent.h"

namespace QEV {

class PauseManager {
  using PauseListener = engine::Delegate<void(bool)>;
  static void AddPauseListener(PauseListener listener);
  static void RemovePauseListener(const PauseListener& listener);

 public:
  PauseManager() = delete;

  // Keeps the time scale at 0 while paused: at every fixed step until the
  // pause ends, so code that sets the time scale cannot run a paused game.
  class UpdateTimeScale : public engine::Enumerator {
   public:
    bool MoveNext() override;
    engine::Yield Current() const override { return fixedDelay; }

    const engine::Yield fixedDelay = engine::WaitForFixedUpdate{};
  };

  // The static start-up entry (after the first scene loads): passes the
  // start-up gate, then listens to the ad and application events.
  static void Subscribe();

  // Raised with the new value on every change of the pause. A listener that
  // throws is logged and removed.
  static constexpr AgentEvent<void(bool)> OnPause{&AddPauseListener, &RemovePauseListener};

  static bool IsPaused() { return paused; }
  // A user request.
  static void SetPause(bool pause) { SetPause(pause, true); }
  static void TogglePause() { SetPause(!IsPaused()); }
  // Nothing when `pause` is the current pause; `save_state` marks a user request.
  static void SetPause(bool pause, bool save_state);

  // A full-screen ad covers the screen / went away.
  static void AdShown();
  static void AdClosed();
  // The application went to the background (true) or came back (false).
  static void OnApplicationPause(bool pause);

 private:
  static inline SafeEvent<void(bool)> pauseEvent;
  static inline bool game_paused = false;  // the user's pause
  static inline bool paused = false;       // the effective pause
};

}  // namespace QEV
