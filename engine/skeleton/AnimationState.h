#pragma once
// The animation state of one skeleton: numbered tracks, each playing one
// entry of the skeleton data's animations, with entries queued behind it.
//
// Time: Update(seconds) moves every track on. An entry completes a pass each
// time its track time reaches a multiple of its duration (Complete, once an
// update); one that does not loop holds its last pose after that and stays
// current until replaced or cleared. A queued entry starts when the one before
// it reaches the mark fixed when it was queued: the end of the pass then
// running (the end, for an entry that does not loop) plus the delay. Time past
// the mark carries into the new entry, so queued animations keep to the frame.
// An entry that leaves its track (replaced, overtaken by the queue, cleared)
// raises End; queued entries that never started raise nothing.
//
// An unknown animation name logs an error and changes nothing.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class TrackEntry {
 public:
  const std::string& animationName() const { return name_; }
  float animationDuration() const { return duration_; }
  int trackIndex() const { return track_; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Seconds since the entry started playing (passes included).
  float trackTime() const { return static_cast<float>(time_); }
  // Moves the entry to a time; passes before it count as already completed.
  void SetTrackTime(float seconds);
  // The time within the current pass (held at the end when not looping).
  float animationTime() const;
  // At least one pass is complete.
  bool isComplete() const { return completed_ > 0; }

  Event<TrackEntry&> Complete;
  Event<TrackEntry&> End;

 private:
  friend class AnimationState;
  std::string name_;
  float duration_ = 0;
  int track_ = 0;
  bool loop_ = false;
  double time_ = 0;
  double wait_ = 0;     // first in an empty track: seconds before it starts
  double startAt_ = 0;  // queued: the previous entry's track time at which it starts
  long completed_ = 0;  // passes completed so far
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class AnimationState {
 public:
  // `owner` names the skeleton in log lines.
  explicit AnimationState(Ref<SkeletonData> data, std::string owner = {});

  Ref<SkeletonData> data() const { return data_; }

  // Plays an animation on a track at once, replacing the current entry and the
  // queue. Null when the name is unknown. A negative track throws.
  TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
  // Queues an animation after the last entry of the track, starting `delay`
  // seconds after that one ends (see above); on an empty track it starts
  // after `delay` seconds. Null when the name is unknown.
  TrackEntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay);
  // The entry playing on a track, or null.
  TrackEntryPtr GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  // Moves every track on by `seconds` and raises the events that fall due.
  void Update(float seconds);

  // Raised for every entry of every track, after the entry's own event.
  Event<TrackEntry&> Complete;
  Event<TrackEntry&> End;

 private:
  struct Track {
    TrackEntryPtr current;
    std::deque<TrackEntryPtr> queue;
  };

  TrackEntryPtr MakeEntry(const char* call, int track, const std::string& name, bool loop);
  Track& TrackAt(int track);
  void FireCompletes(const TrackEntryPtr& entry);
  void FireEnd(const TrackEntryPtr& entry);
  void StepTrack(int track, double seconds);

  Ref<SkeletonData> data_;
  std::string owner_;
  std::vector<Track> tracks_;
};

}  // namespace engine::skeleton
