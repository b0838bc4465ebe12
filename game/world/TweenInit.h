#pragma once
// Sets the tweening library up for the game once at start-up, and holds every
// tween still while the game is paused.
#include <optional>
#include <vector>

#include "engine/tween/Tween.h"

namespace QEV {

class TweenInit {
 public:
  TweenInit() = delete;

  static constexpr int kTweeners = 200;
  static constexpr int kSequences = 10;

  // The static start-up entry (after the first scene loads): passes the
  // start-up gate, sizes the library and listens to PauseManager::OnPause.
  static void InitDefault();

  // A pause stops the tweens that are playing now and remembers them; the
  // resume plays exactly those again. Tweens that were paused already stay
  // paused, and tweens killed meanwhile are not touched. A resume without a
  // pause does nothing.
  static void OnPause(bool paused);

 private:
  static inline std::optional<std::vector<engine::tween::Tween>> paused_tweens;
};

}  // namespace QEV
