#pragma once
// The clip player: plays one named clip at a time on its object, by scaled
// time, from the start of each frame (see FrameStepped.h). A clip that does
// not loop holds its last pose when it ends and stops playing; a looping one
// plays until stopped. Clips come from code or from a clip set (a controller
// file with clips and no layers, see AnimatorController.h).
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/FrameStepped.h"
#include "engine/objects/Component.h"

namespace engine {

class ClipAnimation final : public Component {
 public:
  // Adds a clip, replacing one of the same name. The first clip added is the
  // default one.
  void AddClip(AnimationClip clip);
  // Adds every clip of a clip set.
  void AddClips(const AnimatorController& clipSet);
  // The clip with this name, or null.
  const AnimationClip* GetClip(const std::string& name) const;
  int clipCount() const { return static_cast<int>(clips_.size()); }

  // The default clip, or null.
  const AnimationClip* clip() const;
  // Makes the named clip the default one; an unknown name logs an error.
  void SetClip(const std::string& name);

  // Plays the default clip, or the named one. A clip that is already playing
  // goes on from where it is; any other starts at 0 and stops the one playing.
  // False, and an error logged for an unknown name, when there is nothing to play.
  bool Play();
  bool Play(const std::string& name);
  // Stops where it is; the pose stays.
  void Stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(const std::string& name) const;
  // Seconds into the playing clip (passes included for a looping one).
  float time() const { return static_cast<float>(time_); }

  // Moves the playing clip on by `seconds`, as the frame does.
  void Advance(float seconds);

 private:
  friend class detail::FrameStepped<ClipAnimation>;
  void OnEnable() override;
  void FrameStep();
  int Find(const std::string& name) const;
  bool Start(int index);

  bool stepping_ = false;
  std::vector<AnimationClip> clips_;
  int default_ = -1;
  int playing_ = -1;
  double time_ = 0;
};

}  // namespace engine
