/*
 * Turns sound calls that name a StreamGroup into play requests or calls on one group. A PlaySound
 * form builds a request with Play, sets group, volume and loop on it and only then starts it,
 * since the group can't be changed while the sound plays. Forms with a caller's source end in
 * Start(custom_src) and give the handle's time left; the others give the handle itself. Calls on a
 * single group find it through GetGroup, which throws rather than give null, so they use its
 * result unchecked.
 */
#include "audio/AudioController.h"

#include <stdexcept>

#include "audio/AudioHandler.h"
#include "audio/AudioStreamContainer.h"

namespace QEV::Audio {

namespace {
int Index(StreamGroup group) { return static_cast<int>(group); }

// The settings shared by the forms that play on a caller's source.
float StartOnSource(AudioHandler request, engine::AudioSource* custom_src, StreamGroup group, float volume_override,
                    bool loop, float pitch, engine::Action on_complete) {
  // Takes the request by value, so the references the setters return point at this function's own
  // object until TimeLeft is read. Waits are not set here: a caller that has some puts them on the
  // request first.
  return request.Group(Index(group))
      .Volume(volume_override)
      .Loop(loop)
      .Pitch(pitch)
      .OnComplete(std::move(on_complete))
      .Start(custom_src)
      .TimeLeft();
}
}  // namespace

// One wait per entry of the list, pauses included: three names and 0.2 give {0.2, 0.2, 0.2}.
// AddIntervals ignores what goes beyond the waits a request already has.
std::vector<float> AudioController::EveryName(size_t count, float interval) {
  return std::vector<float>(count, interval);
}

PlayingSound AudioController::PlaySound(const Clip& clip, StreamGroup group, float volume_override, bool loop) {
  return Play(Clips{clip}).Group(Index(group)).Volume(volume_override).Loop(loop).Start();
}

PlayingSound AudioController::PlaySound(const std::string& snd_name, StreamGroup group, float volume_override,
                                        bool loop) {
  return Play(Names{snd_name}).Group(Index(group)).Volume(volume_override).Loop(loop).Start();
}

PlayingSound AudioController::PlaySound(const Clips& clips, StreamGroup group, const std::vector<float>& intervals,
                                        float volume_override, bool loop) {
  // Waits go by position, intervals[i] before clips[i]. The default empty list sets none, which
  // lets one clip start as a single sound.
  return Play(clips).Group(Index(group)).Volume(volume_override).Loop(loop).Intervals(intervals).Start();
}

PlayingSound AudioController::PlaySound(const Names& snd_names, StreamGroup group, float interval,
                                        float volume_override, bool loop) {
  AudioHandler request = Play(snd_names);
  request.Group(Index(group)).Volume(volume_override).Loop(loop);
  // Added rather than set, so pauses written among the names survive: {"a", "||0.5", "b"} carries
  // {0, 0.5} from the lookup and becomes {0.2, 0.7} with an interval of 0.2. A single name has no
  // waits yet and takes {0.2} whole.
  if (interval > 0) request.AddIntervals(EveryName(snd_names.size(), interval));
  return request.Start();
}

float AudioController::PlaySound(const Clip& clip, engine::AudioSource* custom_src, StreamGroup group,
                                 float volume_override, bool loop, float pitch, engine::Action on_complete) {
  return StartOnSource(Play(Clips{clip}), custom_src, group, volume_override, loop, pitch, std::move(on_complete));
}

float AudioController::PlaySound(const std::string& snd_name, engine::AudioSource* custom_src, StreamGroup group,
                                 float volume_override, bool loop, float pitch, engine::Action on_complete) {
  return StartOnSource(Play(Names{snd_name}), custom_src, group, volume_override, loop, pitch, std::move(on_complete));
}

float AudioController::PlaySound(const Clips& clips, engine::AudioSource* custom_src, StreamGroup group,
                                 const std::vector<float>& intervals, float volume_override, bool loop, float pitch,
                                 engine::Action on_complete) {
  AudioHandler request = Play(clips);
  request.Intervals(intervals);
  return StartOnSource(std::move(request), custom_src, group, volume_override, loop, pitch, std::move(on_complete));
}

float AudioController::PlaySound(const Names& snd_names, engine::AudioSource* custom_src, StreamGroup group,
                                 float interval, float volume_override, bool loop, float pitch,
                                 engine::Action on_complete) {
  AudioHandler request = Play(snd_names);
  request.Group(Index(group)).Volume(volume_override).Loop(loop).Pitch(pitch).OnComplete(std::move(on_complete));
  // Has to come before Start, which looks at the waits to choose between a single sound and a
  // queue.
  if (interval > 0) request.AddIntervals(EveryName(snd_names.size(), interval));
  return request.Start(custom_src).TimeLeft();
}

AudioStreamContainer* AudioController::GetGroup(StreamGroup group) {
  const std::vector<AudioStreamContainer*>& groups = GetGroups();
  const int index = Index(group);
  // Checked against the groups built from the settings, not against the enum: with two groups
  // configured, index 2 throws. The base's GetGroup(int) logs and gives null in the same case.
  if (index < 0 || index >= static_cast<int>(groups.size()))
    throw std::out_of_range("Audio group index " + std::to_string(index) + " is outside the groups");
  return groups[static_cast<size_t>(index)];
}

void AudioController::SetStreamsVolume(float volume, StreamGroup group) { GetGroup(group)->Volume(volume); }

void AudioController::SetStreamsVolume(StreamGroup group, float volume) { GetGroup(group)->Volume(volume); }

// Splits by each group's music-like flag, so it can reach several groups, while the two forms
// above touch exactly one.
void AudioController::SetStreamsVolume(float volume, bool is_music) {
  if (is_music) {
    SetMusicVolume(volume);
  } else {
    SetSoundsVolume(volume);
  }
}

float AudioController::GetStreamVolume(StreamGroup group) { return GetGroup(group)->Volume(); }

float AudioController::GetGroupVolume(StreamGroup group) { return GetGroup(group)->Volume(); }

// Acts on the MUSIC group alone, not on other music-like ones.
void AudioController::EnableMusic(bool param) { GetGroup(StreamGroup::MUSIC)->Mute(!param, true); }

void AudioController::MuteStreams(StreamGroup group, bool param, bool save_settings) {
  GetGroup(group)->Mute(param, save_settings);
}

int AudioController::StopSound(const std::string& snd_name, StreamGroup group) {
  return GetGroup(group)->StopSound(snd_name, 0);
}

void AudioController::Release(StreamGroup group) { GetGroup(group)->StopSounds(0); }

bool AudioController::IsSoundPlaying(const std::string& snd_name, StreamGroup group) {
  return GetGroup(group)->IsSoundPlaying(snd_name, false);
}

}  // namespace QEV::Audio
