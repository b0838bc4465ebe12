#pragma once
// The game's shorthands on a play request, by group name.
#include <string>
#include <vector>

#include "audio/AudioHandler.h"
#include "audio/StreamGroup.h"

namespace QEV::Audio {

class AudioStreamContainer;

class AudioHandlerExtensions {
 public:
  AudioHandlerExtensions() = delete;

  // Logs and gives null for a group outside the groups.
  static AudioStreamContainer* Container(StreamGroup type);
  static AudioHandler& Group(AudioHandler& handler, StreamGroup group);
  static AudioHandler& SetGroup(AudioHandler& handler, StreamGroup group);
  static AudioHandler& SetVolume(AudioHandler& handler, float volume);
  static AudioHandler& SetLoop(AudioHandler& handler, bool loop);
  static AudioHandler& SetPitch(AudioHandler& handler, float pitch);
  static AudioHandler& SetIgnorePause(AudioHandler& handler, bool ignore_pause);
  static AudioHandler& SetIntervals(AudioHandler& handler, std::vector<float> intervals);
  static AudioHandler& SetMixerGroup(AudioHandler& handler, const std::string& mixer_group);
};

}  // namespace QEV::Audio
