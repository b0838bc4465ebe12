/*
 * Gathers clips and settings into a play request and starts it. FromClips and FromNames build the
 * request, and the setters then fill it or, while its sound plays, refuse the change or pass it to
 * that sound. Start takes one of three ways: without clips it only sends off the completion
 * actions, with duplicates forbidden it may join a sound already running, and otherwise it plays
 * on a stream of the caller's source or of the group. The controller's Play, PlayVoice and
 * PlayMusic are defined at the end, on top of these requests.
 */
#include "audio/AudioHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "audio/AudioControllerBase.h"
#include "audio/AudioStream.h"
#include "audio/AudioStreamContainer.h"
#include "engine/core/Time.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/utils/Utils.h"
#include "framework/localization/LocalizationManager.h"

namespace QEV::Audio {

namespace {

constexpr const char* kPausePrefix = "||";

// The seconds after "||"; nothing for a number that does not parse.
float ParsePause(const std::string& entry) {
  // The 2 is the length of kPausePrefix; the two must change together.
  const char* begin = entry.data() + 2;
  const char* end = entry.data() + entry.size();
  while (begin < end && *begin == ' ') ++begin;
  // from_chars accepts no leading blanks, hence the skip above, and stops at the first character
  // that is not part of the number: "|| 0.5s" gives 0.5. It also reads "inf" and "nan", which the
  // finite check turns into 0.
  float value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

// Lengths divide by the speed of play; a speed of 0 counts as normal speed.
float SafePitch(float pitch) {
  // The sign is dropped because a negative pitch takes as long as a positive one: 3 seconds at -2
  // count as 1.5.
  const float magnitude = std::fabs(pitch);
  return magnitude < 1e-6f ? 1.0f : magnitude;
}

}  // namespace

AudioHandler::AudioHandler(std::vector<engine::Ref<engine::AudioClip>> clips) : audio_clips(std::move(clips)) {}

AudioHandler AudioHandler::FromClips(const std::vector<engine::Ref<engine::AudioClip>>& clips) {
  if (clips.empty()) {
    AudioControllerBase::LogMessage("ArgumentNull - AudioClips can not be empty!", true);
    return AudioHandler();
  }
  return AudioHandler(clips);
}

AudioHandler AudioHandler::FromNames(const std::vector<std::string>& names) {
  if (names.empty()) {
    AudioControllerBase::LogMessage("ArgumentNull - Audio clip names can not be empty!", true);
    return AudioHandler();
  }
  // A lone name is looked up as it stands, without the pause check, and gets no waits, so Start
  // can play it as a single sound.
  if (names.size() == 1) {
    engine::Ref<engine::AudioClip> clip = LocalizationManager::GetSound(names.front());
    if (!clip) return AudioHandler();
    return AudioHandler({clip});
  }
  std::vector<engine::Ref<engine::AudioClip>> clips;
  std::vector<float> sums;
  float sum = 0;
  // sum collects pauses until a clip is found, and sums gets one entry per clip, even a 0. For
  // {"a", "||0.5", "gone", "||0.25", "b"} with "gone" not found, the clips are a and b and the
  // waits {0, 0.75}.
  for (const std::string& entry : names) {
    if (entry.rfind(kPausePrefix, 0) == 0) {
      sum += ParsePause(entry);
      continue;
    }
    engine::Ref<engine::AudioClip> clip = LocalizationManager::GetSound(entry);
    if (!clip) continue;  // its pause carries over to the next clip found
    clips.push_back(clip);
    sums.push_back(sum);
    sum = 0;
  }
  if (clips.empty()) {
    AudioControllerBase::LogMessage("No sound was found for a queue! Sound Names: " + Utils::ConvertToString(names),
                                    true);
    return AudioHandler();
  }
  // A pause after the last clip makes the waits one longer than the clips, so code that walks them
  // must not assume equal sizes.
  if (sum > 0) sums.push_back(sum);
  AudioHandler request(std::move(clips));
  request.Intervals(std::move(sums));
  return request;
}

// Started means playing now: once the sound has ended, the setters write to the request again.
bool AudioHandler::Refused(const char* label) const {
  if (!IsSoundStarted()) return false;
  AudioControllerBase::LogMessage(std::string("Can't be changed ") + label + " after start", true);
  return true;
}

AudioHandler& AudioHandler::Group(int index) {
  if (!Refused("Group")) stream_group_id = index;
  return *this;
}

AudioHandler& AudioHandler::AllowDuplicate(bool allowed) {
  if (!Refused("AllowDuplicate")) duplicates_allowed = allowed;
  return *this;
}

AudioHandler& AudioHandler::Intervals(std::vector<float> values) {
  if (!Refused("Intervals")) intervals = std::move(values);
  return *this;
}

AudioHandler& AudioHandler::AddIntervals(const std::vector<float>& values) {
  if (Refused("Intervals") || values.empty()) return *this;
  if (intervals.empty()) {
    intervals = values;
    return *this;
  }
  // Only positions present in both lists are summed; the request keeps its own length, so {0, 0.5}
  // plus {0.2, 0.2, 0.2} gives {0.2, 0.7}.
  const size_t common = std::min(intervals.size(), values.size());
  for (size_t i = 0; i < common; ++i) intervals[i] += values[i];
  return *this;
}

AudioHandler& AudioHandler::IgnorePause(bool ignore) {
  if (!Refused("Ignore Pause")) ignore_pause = ignore;
  return *this;
}

AudioHandler& AudioHandler::Volume(float value) {
  if (IsSoundStarted()) {
    playingSound.Volume(value);
  } else {
    // Any negative volume stands for full volume, but only before the start; a playing sound is
    // handed the value unchanged.
    volume = value < 0 ? 1.0f : value;
  }
  return *this;
}

AudioHandler& AudioHandler::Loop(bool value) {
  if (IsSoundStarted()) {
    playingSound.Loop(value);
  } else {
    loop = value;
    // Kept in step with loop because Start hands a running sequence the repeats and a running
    // single sound the flag.
    repeats = value ? -1 : 0;
  }
  return *this;
}

AudioHandler& AudioHandler::Pitch(float value) {
  if (IsSoundStarted()) {
    playingSound.Pitch(value);
  } else {
    pitch = value;
  }
  return *this;
}

AudioHandler& AudioHandler::OnComplete(engine::Action action) {
  if (IsSoundStarted()) {
    playingSound.OnComplete(std::move(action));
  } else if (action) {
    complete_action.push_back(std::move(action));
  }
  return *this;
}

AudioHandler& AudioHandler::MixerGroup(const std::string& group) {
  if (IsSoundStarted()) {
    playingSound.MixerGroup(group);
  } else {
    mixer_group = group;
  }
  return *this;
}

PlayingSound AudioHandler::Start() { return Start(nullptr); }

PlayingSound AudioHandler::Start(engine::AudioSource* source) {
  if (audio_clips.empty()) {
    // With nothing to play, the actions still run, but on the next frame rather than inside this
    // call, so whoever waits for the end is not left hanging.
    for (engine::Action& action : complete_action) NextFrameCall::Add(std::move(action));
    complete_action.clear();
    return PlayingSound::Empty;
  }
  if (!AudioControllerBase::IsValidPlay()) return PlayingSound::Empty;
  AudioStreamContainer* group = AudioControllerBase::GetGroup(stream_group_id);
  if (!group) return PlayingSound::Empty;

  const engine::Ref<engine::AudioClip>& first = audio_clips.front();
  // A duplicate is recognised by the first clip's name alone. The running sound then takes over
  // the actions, volume, pitch, mixer group and looping of this request, while its other clips,
  // its waits and the caller's source go unused. Asking PlayMusic for the current track thus
  // adjusts it instead of restarting it.
  if (!duplicates_allowed && first) {
    PlayingSound running = group->GetPlaying(first->name());
    if (running != nullptr) {
      for (engine::Action& action : complete_action) running.OnComplete(std::move(action));
      complete_action.clear();
      running.Volume(volume).Pitch(pitch).MixerGroup(mixer_group);
      // The running sound decides which form of looping applies, not the shape of this request.
      if (running.IsSequence()) {
        running.Loops(repeats);
      } else {
        running.Loop(loop);
      }
      playingSound = running;
      return running;
    }
  }

  group->OnPrepareNewSound();
  std::shared_ptr<AudioStream> stream;
  engine::Ref<engine::AudioSource> own(source);
  if (own) {
    // One sound per source: whatever still plays on it ends first.
    AudioStream::StopStreamsOn(own.get());
    stream = AudioStream::Create(group, own.get());
  } else {
    stream = group->GetEmpty();
  }
  if (!stream) return PlayingSound::Empty;
  // An endless loop of one clip has repeats -1 and still counts as single. One clip with a wait of
  // 0.2 does not, and neither does one with 2 repeats.
  const bool single = audio_clips.size() <= 1 && repeats <= 1 && intervals.empty();
  playingSound = stream->Play(*this, single);
  // Emptied so that starting the same request again does not hand the actions over twice.
  complete_action.clear();
  return playingSound;
}

float AudioHandler::CalculateFullLength() const {
  // Starts from a margin of 0.1 and adds one frame per clip. Clips of 2 and 3 seconds with waits
  // {0, 0.5}, pitch 2 and a frame of 0.02 give 0.1 + 1.02 + 2.02 = 3.14. Repeats are not counted.
  float total = 0.1f;
  float pending = 0;
  for (size_t i = 0; i < audio_clips.size(); ++i) {
    // The wait of a null clip stays pending and is added before the next clip present, or at the
    // end when none follows.
    if (i < intervals.size()) pending += intervals[i];
    if (audio_clips[i]) {
      total += pending + audio_clips[i]->length() / SafePitch(pitch) + engine::Time::deltaTime();
      pending = 0;
    }
  }
  return total + pending;
}

// --- the requests of the controller ---

AudioHandler AudioControllerBase::Play(const std::vector<engine::Ref<engine::AudioClip>>& clips) {
  return AudioHandler::FromClips(clips);
}

AudioHandler AudioControllerBase::Play(const std::vector<std::string>& names) { return AudioHandler::FromNames(names); }

// With duplicates forbidden, asking again for a voice line that is still playing returns the
// running sound instead of laying a second one over it.
PlayingSound AudioControllerBase::PlayVoice(const std::string& snd_name, float volume_override, bool loop) {
  return Play(std::vector<std::string>{snd_name})
      .Group(AudioGroupSettings::VOICE)
      .Volume(volume_override)
      .AllowDuplicate(false)
      .Loop(loop)
      .Start();
}

PlayingSound AudioControllerBase::PlayMusic(const std::string& name, float volume, bool loop) {
  return Play(std::vector<std::string>{name})
      .Group(AudioGroupSettings::MUSIC)
      .Volume(volume)
      .AllowDuplicate(false)
      .Loop(loop)
      .Start();
}

}  // namespace QEV::Audio
