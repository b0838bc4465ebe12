#pragma once
// The one listener: a global volume and a global pause. While the listener is
// paused, sources stand still unless they ignore the listener pause. No sound
// is output, so the volume is state only.
namespace engine {

class AudioListener {
 public:
  // 0..1; values outside are clamped.
  static float volume();
  static void SetVolume(float volume);

  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine
