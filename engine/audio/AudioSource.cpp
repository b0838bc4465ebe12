#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"

namespace engine {
namespace {

struct Registry {
  std::vector<Ref<AudioSource>> sources;
  bool hooked = false;
};

Registry& registry() {
  static Registry r;
  return r;
}

// Runs right after time advances, so everything later in the frame (routines
// waiting on a sound's end among them) sees this frame's positions.
void AdvanceAll() {
  auto& sources = registry().sources;
  std::erase_if(sources, [](const Ref<AudioSource>& s) { return !s; });
  // Sources made during the pass wait for the next one: they are added at
  // the end and none leaves before the next pass, so the list is read by
  // position up to where it ended, not copied.
  const size_t count = sources.size();
  const float delta = Time::unscaledDeltaTime();
  for (size_t i = 0; i < count; ++i)
    if (AudioSource* s = sources[i].get()) s->Advance(delta);
}

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

AudioSource::AudioSource() {
  Registry& r = registry();
  if (!r.hooked) {
    r.hooked = true;
    World::AddHook(World::Hook::FrameStart, &AdvanceAll);
  }
}

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(Ref<AudioClip> clip) {
  Stop();
  clip_ = clip;
}

void AudioSource::Play() {
  position_ = 0;
  paused_ = false;
  playing_ = static_cast<bool>(clip_);
  if (!playing_) return;
  // Registered on first play, so sources that never play cost nothing.
  auto& sources = registry().sources;
  if (std::find(sources.begin(), sources.end(), Ref<AudioSource>(this)) == sources.end()) sources.emplace_back(this);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

float AudioSource::time() const { return clip_ ? static_cast<float>(position_) : 0.0f; }

void AudioSource::SetTime(float seconds) {
  if (!clip_) return;
  position_ = std::clamp(static_cast<double>(Finite(seconds, 0)), 0.0, static_cast<double>(clip_->length()));
}

int AudioSource::timeSamples() const {
  if (!clip_) return 0;
  return std::min(clip_->samples(), static_cast<int>(std::floor(position_ * clip_->frequency())));
}

void AudioSource::SetTimeSamples(int samples) {
  if (!clip_) return;
  position_ = std::min(static_cast<double>(std::max(0, samples)) / clip_->frequency(),
                       static_cast<double>(clip_->length()));
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(Finite(volume, 0), 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) { pitch_ = Finite(pitch, 1); }

void AudioSource::Advance(float unscaledDelta) {
  if (!playing_ || paused_) return;
  if (AudioListener::pause() && !ignoreListenerPause_) return;
  if (!clip_) {
    Stop();
    return;
  }
  const double length = clip_->length();
  position_ += static_cast<double>(unscaledDelta) * pitch_;
  // The end counts as reached within the clock's tolerance, as waits do.
  if (position_ >= 0 && position_ + Time::kTolerance < length) return;
  if (!loop_ || length <= 0) {
    Stop();
    return;
  }
  position_ = std::fmod(position_, length);
  if (length - position_ <= Time::kTolerance) position_ = 0;
  if (position_ < 0) position_ += length;
}

}  // namespace engine
