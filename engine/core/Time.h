#pragma once
// The frame clock. Only the frame loop writes it; everyone reads.
namespace engine {

class Time {
 public:
  // Instants closer than this count as the same: times are sums of float
  // frame lengths, and a length such as 0.3 s is no exact sum of 0.1 s frames.
  static constexpr double kTolerance = 1e-5;

  // Scaled game time and the scaled length of the current frame.
  static float time();
  static float deltaTime();
  // Time and frame length that ignore the time scale.
  static float unscaledTime();
  static float unscaledDeltaTime();
  // The same times at full precision, for code that compares instants.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale();
  static void SetTimeScale(float scale);
  // Frames begun so far; 0 before the first frame.
  static int frameCount();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static float fixedTime();

  // Whether `now` has reached `target` within kTolerance, so that a wait of
  // n frames' length ends on the n-th frame.
  static bool Reached(double now, double target);

 private:
  friend class World;
  static void BeginFrame(float unscaledDelta);
  static bool NextFixedStep();  // advances fixedTime when a step is due
};

}  // namespace engine
