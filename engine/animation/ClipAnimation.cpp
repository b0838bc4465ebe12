/*
 * Keeps a list of clips and plays one at a time, with default_ and playing_ as indices into the
 * list and -1 for none. Both Play calls end in Start, which poses the object at time 0; Advance
 * then adds to time_ and samples again until a clip that doesn't loop reaches its length. Once
 * enabled, the component is stepped by FrameStepped, which feeds the scaled frame time to Advance.
 */
#include "engine/animation/ClipAnimation.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"

namespace engine {

int ClipAnimation::Find(const std::string& name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

void ClipAnimation::AddClip(AnimationClip clip) {
  if (const int index = Find(clip.name); index >= 0) {
    // Replaced in place so that default_ and playing_ stay right. If this clip is playing, the new
    // one goes on from the same time_.
    clips_[index] = std::move(clip);
    return;
  }
  clips_.push_back(std::move(clip));
  if (default_ < 0) default_ = 0;
}

void ClipAnimation::AddClips(const AnimatorController& clipSet) {
  for (const auto& c : clipSet.clips()) AddClip(c);
}

const AnimationClip* ClipAnimation::GetClip(const std::string& name) const {
  const int index = Find(name);
  return index < 0 ? nullptr : &clips_[index];
}

const AnimationClip* ClipAnimation::clip() const { return default_ < 0 ? nullptr : &clips_[default_]; }

void ClipAnimation::SetClip(const std::string& name) {
  const int index = Find(name);
  if (index < 0) {
    Log::Error("ClipAnimation: \"" + gameObject().name() + "\" has no clip \"" + name + "\"");
    return;
  }
  default_ = index;
}

bool ClipAnimation::Play() {
  if (default_ < 0) {
    Log::Error("ClipAnimation: \"" + gameObject().name() + "\" has no clip to play");
    return false;
  }
  return Start(default_);
}

bool ClipAnimation::Play(const std::string& name) {
  const int index = Find(name);
  if (index < 0) {
    Log::Error("ClipAnimation: \"" + gameObject().name() + "\" has no clip \"" + name + "\"");
    return false;
  }
  return Start(index);
}

bool ClipAnimation::Start(int index) {
  // A clip that ran out has set playing_ to -1, so playing it again passes this test and starts
  // from 0.
  if (playing_ == index) return true;
  time_ = 0;
  clips_[index].Sample(transform(), 0);
  // A clip of no length is over as soon as it starts.
  const bool over = !clips_[index].loop && clips_[index].length <= 0;
  playing_ = over ? -1 : index;
  return true;
}

void ClipAnimation::Stop() { playing_ = -1; }

bool ClipAnimation::IsPlaying(const std::string& name) const {
  return playing_ >= 0 && clips_[playing_].name == name;
}

void ClipAnimation::Advance(float seconds) {
  if (playing_ < 0) return;
  time_ += seconds;
  const AnimationClip& c = clips_[playing_];
  // Sampled before the end test, so the step that reaches the end still poses the object.
  c.Sample(transform(), detail::ClipTime(time_, c.length, c.loop));
  if (!c.loop && detail::Reached(time_, c.length)) playing_ = -1;
}

void ClipAnimation::OnEnable() {
  // The flag lets only the first enabling register the component; later ones find it already set.
  if (!std::exchange(stepping_, true)) detail::FrameStepped<ClipAnimation>::Add(this);
}

void ClipAnimation::FrameStep() { Advance(Time::deltaTime()); }

}  // namespace engine
