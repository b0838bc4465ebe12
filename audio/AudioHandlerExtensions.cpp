/*
 * Forwards shorthand calls on a play request to the matching methods of AudioHandler, and looks up
 * a group's container through AudioControllerBase. The setters return the reference that the
 * handler's method gives back, so calls can be chained, and nothing is stored here. Group names
 * arrive as StreamGroup and are cast to int at this border, so the enum's numeric values must
 * match the controller's group indexes.
 */
#include "audio/AudioHandlerExtensions.h"

#include "audio/AudioControllerBase.h"

namespace QEV::Audio {

AudioStreamContainer* AudioHandlerExtensions::Container(StreamGroup type) {
  return AudioControllerBase::GetGroup(static_cast<int>(type));
}

AudioHandler& AudioHandlerExtensions::Group(AudioHandler& handler, StreamGroup group) {
  return handler.Group(static_cast<int>(group));
}

AudioHandler& AudioHandlerExtensions::SetGroup(AudioHandler& handler, StreamGroup group) {
  return Group(handler, group);
}

AudioHandler& AudioHandlerExtensions::SetVolume(AudioHandler& handler, float volume) { return handler.Volume(volume); }

AudioHandler& AudioHandlerExtensions::SetLoop(AudioHandler& handler, bool loop) { return handler.Loop(loop); }

AudioHandler& AudioHandlerExtensions::SetPitch(AudioHandler& handler, float pitch) { return handler.Pitch(pitch); }

AudioHandler& AudioHandlerExtensions::SetIgnorePause(AudioHandler& handler, bool ignore_pause) {
  return handler.IgnorePause(ignore_pause);
}

AudioHandler& AudioHandlerExtensions::SetIntervals(AudioHandler& handler, std::vector<float> intervals) {
  return handler.Intervals(std::move(intervals));
}

AudioHandler& AudioHandlerExtensions::SetMixerGroup(AudioHandler& handler, const std::string& mixer_group) {
  return handler.MixerGroup(mixer_group);
}

}  // namespace QEV::Audio
