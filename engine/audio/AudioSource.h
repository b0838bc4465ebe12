#pragma once
// A sound source: plays one clip on its scene object. Nothing is heard; the
// play position is exact. Each frame, right after time advances (the world's
// frame-start hook), a playing source moves on by the unscaled frame time
// times its pitch, unless it is paused or the listener is paused (and it does
// not ignore that). At the clip's end a looping source wraps round, any other
// stops and goes back to position 0.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/objects/Component.h"

namespace engine {

class AudioSource final : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  Ref<AudioClip> clip() const { return clip_; }
  // A new clip stops the source (position 0).
  void SetClip(Ref<AudioClip> clip);

  // Plays the clip from position 0 (also when paused or already playing).
  // Without a live clip nothing plays.
  void Play();
  // Stops and goes back to position 0; clears a pause.
  void Stop();
  // Holds the position; isPlaying() is false until UnPause or Play.
  void Pause();
  void UnPause();

  // Playing and not paused by Pause(). A listener pause leaves it true.
  bool isPlaying() const { return playing_ && !paused_; }
  // Paused by Pause() with a position kept.
  bool isPaused() const { return playing_ && paused_; }

  // Play position in seconds and in samples of the clip (0 without a clip).
  // Setting it clamps to the clip's length.
  float time() const;
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int samples);

  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // 0..1; values outside are clamped.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  // Speed of play: 0 stands still, negative runs the position backwards.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool ignoreListenerPause() const { return ignoreListenerPause_; }
  void SetIgnoreListenerPause(bool ignore) { ignoreListenerPause_ = ignore; }
  // The output mixer group, by name; empty for none.
  const std::string& outputAudioMixerGroup() const { return mixerGroup_; }
  void SetOutputAudioMixerGroup(std::string group) { mixerGroup_ = std::move(group); }

  // Moves the play position on by `unscaledDelta` (the frame hook calls it).
  void Advance(float unscaledDelta);

 private:
  Ref<AudioClip> clip_;
  double position_ = 0;  // seconds; double so that long plays stay exact
  bool playing_ = false;
  bool paused_ = false;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  float pitch_ = 1;
  bool ignoreListenerPause_ = false;
  std::string mixerGroup_;
};

}  // namespace engine
