/*
 * Plays animation entries on numbered tracks from the time given to Update. StepTrack uses up an
 * entry's wait, adds the remaining time, raises Complete for passes that fell due, and moves on to
 * queued entries whose start mark is reached, looping so that one long update can cross several.
 * Tracks are changed before End is raised, so listeners see the new state and may change it again.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/FrameStepped.h"
#include "engine/core/Exception.h"
#include "engine/core/Log.h"

namespace engine::skeleton {
namespace {

// Passes of an entry completed after `time` seconds (a held entry counts one).
long PassesAt(double time, float duration, bool loop) {
  // An entry without length counts as one pass from time 0. Otherwise, with a duration of 2 and a
  // time of 5, a looping entry has 2 passes and a held one 1.
  if (duration <= 0) return time >= 0 ? 1 : 0;
  const long passes = static_cast<long>(std::floor((time + detail::time_tolerance) / duration));
  return loop ? passes : std::min(passes, 1L);
}

}  // namespace

void TrackEntry::SetTrackTime(float seconds) {
  time_ = std::max(0.0f, seconds);
  // Recounted without raising Complete. Moving back lowers the count, so those passes can complete
  // again.
  completed_ = PassesAt(time_, duration_, loop_);
}

float TrackEntry::animationTime() const { return engine::detail::ClipTime(time_, duration_, loop_); }

AnimationState::AnimationState(Ref<SkeletonData> data, std::string owner)
    : data_(data), owner_(std::move(owner)) {}

AnimationState::Track& AnimationState::TrackAt(int track) {
  if (track < 0) throw ArgumentException("must be 0 or more", "trackIndex");
  // Growing may move every Track, so a Track reference must not be used after a listener has run.
  if (track >= trackCount()) tracks_.resize(track + 1);
  return tracks_[track];
}

TrackEntryPtr AnimationState::MakeEntry(const char* call, int track, const std::string& name, bool loop) {
  if (track < 0) throw ArgumentException("must be 0 or more", "trackIndex");
  const AnimationInfo* info = data_ ? data_->FindAnimation(name) : nullptr;
  if (!info) {
    Log::Error(std::string("AnimationState.") + call + ": the skeleton \"" + owner_ + "\" has no animation \"" +
               name + "\"");
    return nullptr;
  }
  auto entry = std::make_shared<TrackEntry>();
  entry->name_ = info->name;
  entry->duration_ = info->duration;
  entry->track_ = track;
  entry->loop_ = loop;
  return entry;
}

TrackEntryPtr AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  auto entry = MakeEntry("SetAnimation", track, name, loop);
  if (!entry) return nullptr;
  // Reached only with a known animation, so a wrong name does not create a track.
  Track& t = TrackAt(track);
  TrackEntryPtr previous = std::exchange(t.current, entry);
  t.queue.clear();
  if (previous) FireEnd(previous);
  return entry;
}

TrackEntryPtr AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  auto entry = MakeEntry("AddAnimation", track, name, loop);
  if (!entry) return nullptr;
  Track& t = TrackAt(track);
  // The entry becomes current at once, so GetCurrent returns it while its delay still runs.
  if (!t.current) {
    entry->wait_ = std::max(0.0f, delay);
    t.current = entry;
    return entry;
  }
  const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
  double end = last.duration_;
  if (last.duration_ > 0) {
    // A looping entry of 2 seconds at time 5 is in its third pass, so the mark is 6. One that does
    // not loop, held at time 5, gives 5, so the next entry does not count time already spent
    // holding.
    end = last.loop_ ? last.duration_ * static_cast<double>(PassesAt(last.time_, last.duration_, true) + 1)
                     : std::max<double>(last.duration_, last.time_);
  }
  // A negative delay starts the entry before the previous one ends, but not before that one's time
  // 0.
  entry->startAt_ = std::max(0.0, end + delay);
  t.queue.push_back(entry);
  return entry;
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
  return track >= 0 && track < trackCount() ? tracks_[track].current : nullptr;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= trackCount()) return;
  Track& t = tracks_[track];
  // Emptied before End is raised, so entries that a listener queues are kept.
  t.queue.clear();
  if (TrackEntryPtr previous = std::exchange(t.current, nullptr)) FireEnd(previous);
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < trackCount(); ++i) ClearTrack(i);
}

void AnimationState::FireCompletes(const TrackEntryPtr& entry) {
  const long passes = PassesAt(entry->time_, entry->duration_, entry->loop_);
  // Several passes crossed in one update raise a single Complete.
  if (passes <= entry->completed_) return;
  entry->completed_ = passes;
  entry->Complete.Invoke(*entry);
  Complete.Invoke(*entry);
}

void AnimationState::FireEnd(const TrackEntryPtr& entry) {
  entry->End.Invoke(*entry);
  End.Invoke(*entry);
}

void AnimationState::StepTrack(int track, double seconds) {
  // Holding a shared pointer keeps the entry alive if a listener clears or replaces it.
  TrackEntryPtr entry = tracks_[track].current;
  if (!entry) return;
  if (entry->wait_ > 0) {
    entry->wait_ -= seconds;
    if (entry->wait_ >= detail::time_tolerance) return;
    // A wait of 0.5 and a step of 0.6 leave 0.1 seconds to play; a remainder within the tolerance
    // counts as 0.
    seconds = entry->wait_ > -detail::time_tolerance ? 0 : -entry->wait_;
    entry->wait_ = 0;
  }
  entry->time_ += seconds;
  // Listeners may change the track: each step checks that the entry is still
  // the current one.
  while (entry && track < trackCount() && tracks_[track].current == entry) {
    FireCompletes(entry);
    if (track >= trackCount()) break;
    Track& t = tracks_[track];
    if (t.current != entry || t.queue.empty() || !detail::Reached(entry->time_, t.queue.front()->startAt_)) break;
    TrackEntryPtr next = t.queue.front();
    t.queue.pop_front();
    // With the mark at 6 and the time at 6.25, the next entry starts at 0.25.
    const double carried = entry->time_ - next->startAt_;
    next->time_ = carried < detail::time_tolerance ? 0 : carried;
    t.current = next;
    FireEnd(entry);
    entry = next;
  }
}

void AnimationState::Update(float seconds) {
  for (int i = 0; i < trackCount(); ++i) StepTrack(i, seconds);
}

}  // namespace engine::skeleton
