#pragma once
// The frame clock. Only the frame loop writes it; everyone reads.
namespace engine {

class Time {
 public:
  // Scaled game time and the scaled length of the current frame.
  static float time();
  static float deltaTime();
  // Time and frame length that ignore the time scale.
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale();
  static void SetTimeScale(float scale);
  // Frames begun so far; 0 before the first frame.
  static int frameCount();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static float fixedTime();

  // The same clocks at full precision, for code that waits until a moment.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  // Whether `now` has reached `target`, forgiving the rounding of summed
  // frame lengths (far below one frame), so that a wait of n frames' length
  // ends on the n-th frame.
  static bool Reached(double now, double target);
  static constexpr double kTolerance = 1e-5;

 private:
  friend class World;
  static void BeginFrame(float unscaledDelta);
  static bool NextFixedStep();  // advances fixedTime when a step is due
};

}  // namespace engine
