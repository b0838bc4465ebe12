#pragma once
// Tells when the automatic player is stuck: no scene switch, and no input
// after which the screen changed, for a whole minute of simulated time.
// Changes on the screen that follow no input (an intro ending by itself)
// are not progress: a run that only waits is stuck once the minute is over.
#include <string>

namespace autoplay {

class ProgressWatch {
 public:
  static constexpr double kStuckSeconds = 60.0;
  // How long after an input a change on the screen still counts as its effect.
  static constexpr double kEffectSeconds = 2.0;

  // Starts the minute.
  void Start(double now);
  void SceneSwitched(double now);
  // The scene moved on by itself in a way a child watches (a story's next picture).
  void StoryMoved(double now);
  // Input went out with the screen as it stood (its signature).
  void InputMade(const std::string& screenBefore, double now);
  // The screen after a frame; a change soon after an input is progress.
  void Saw(const std::string& screen, double now);
  // Whether Saw would look at the screen now (an input's effect is awaited).
  bool awaitingEffect() const { return watchingInput_; }

  bool stuck(double now) const;
  double lastProgress() const { return lastProgress_; }

 private:
  void Progress(double now);

  double lastProgress_ = 0;
  bool watchingInput_ = false;
  std::string screenBefore_;
  double inputAt_ = 0;
};

}  // namespace autoplay
