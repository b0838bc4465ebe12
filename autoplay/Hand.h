#pragma once
// The automatic player's only way into the game: injected pointer and key
// input, at a child's pace. A tap is chosen, then made after a short random
// pause (drawn from the run's seed) when the target can still be tapped,
// at its centre as it stands then; after each input the hand rests a moment
// before the next choice.
#include <cstdint>
#include <random>
#include <string>

#include "autoplay/ScreenView.h"
#include "engine/input/KeyCode.h"

namespace autoplay {

struct Pace {
  // The pause before a tap, drawn evenly between the two, in simulated
  // (unscaled) seconds.
  double minPause = 0.4;
  double maxPause = 1.0;
  // The rest after an input before the hand takes a new one.
  double rest = 1.0;
};

class Hand {
 public:
  explicit Hand(uint64_t seed, Pace pace = {});

  // Taps the thing after a pause, if it can still be tapped then; a choice
  // waiting already is replaced. `level`: the level the tap chooses (a
  // level button on the map), else 0.
  void TapAfterPause(const Tappable& target, int level = 0);
  // A key pressed and let go in the next frame.
  void TapKey(engine::KeyCode key);
  // A press at `from`, a move to `to` over `frames` frames, and the release.
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames);
  // A tap at a screen point in the next frame, without the pause (for games
  // that ask for a tap at the right moment); the hand then rests `rest`
  // seconds (the pace's rest when negative).
  void TapAt(engine::Vector2 point, double rest = -1);
  // A finger put down and kept there (moved while held) until Lift: for
  // steering by holding one side of the screen. Each press is one input.
  void Hold(engine::Vector2 point);
  void Lift();
  bool holding() const { return holding_; }
  // The hand does nothing for this long (a child looking on).
  void Pause(double seconds);
  // An even draw in [0, 1) from the run's generator.
  double Draw();

  // Whether a tap is waiting or the hand rests after an input: a strategy
  // chooses again only when the hand is free.
  bool busy() const;
  bool waiting() const { return pending_.alive() || !pendingGui_.empty(); }
  // The object of the waiting tap, or null (also for a GUI control).
  engine::SceneObject* pendingTarget() const { return pending_.get(); }
  // The text of the GUI control the waiting tap is for, or empty.
  const std::string& pendingGui() const { return pendingGui_; }

  // Once a frame, after the frame ran: makes a tap that is due, or drops it
  // when its target is gone or covered. Gives whether input went out.
  bool Frame(const ScreenView& view);

  // Inputs made so far, the object name of the last tap and the level it
  // chose (0 for none).
  int inputs() const { return inputs_; }
  const std::string& lastTapped() const { return lastTapped_; }
  int lastTappedLevel() const { return lastTappedLevel_; }

 private:
  double Now() const;
  void Rest();

  std::mt19937_64 random_;
  Pace pace_;
  engine::Ref<engine::SceneObject> pending_;
  std::string pendingGui_;
  int pendingLevel_ = 0;
  double due_ = 0;
  double restUntil_ = 0;
  bool holding_ = false;
  engine::Vector2 holdPoint_;
  int inputs_ = 0;
  std::string lastTapped_;
  int lastTappedLevel_ = 0;
};

}  // namespace autoplay
