#pragma once
// A state-machine animator: plays the states of a controller's layers, each
// state a clip at a speed, looping or not, and moves between states by the
// controller's transitions when its parameters say so or when a state's exit
// time comes. The clip of each layer's current state poses the object and the
// children its curves name.
//
// Time: an enabled animator on an active object moves on at the start of each
// frame (see FrameStepped.h) by the frame's scaled time, or by the unscaled
// time in UnscaledTime mode (UI that must move while the game is paused).
// Normalized time is the time in the state over the length of one pass and
// counts the passes in its integer part, looping or not; a state whose clip is
// 0 seconds long is complete at once (normalized time 1).
//
// Transitions: setting a parameter takes the matching transition of each
// layer at once, so the current state answers for it straight away; exit
// times and conditions are also checked every frame. A layer takes at most
// one transition a check; a transition taken consumes the triggers it tests.
// A disabled animator keeps its states and parameters and takes no
// transitions until it is enabled again.
//
// Unknown state, layer or parameter names log an error and change nothing.
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/FrameStepped.h"
#include "engine/objects/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// The current state of a layer.
struct AnimatorStateInfo {
  std::string name;       // the state's name; empty without a controller
  std::string layerName;
  float normalizedTime = 0;
  float length = 0;  // seconds of one pass at the state's speed
  float speed = 1;
  bool loop = false;

  // The state's name, or the layer name and the state name joined by a dot.
  bool IsName(const std::string& stateName) const;
};

class Animator final : public Component {
 public:
  // Play without a normalized time: from the start, unless the state is
  // already current (then it goes on).
  static constexpr float keep_time = -std::numeric_limits<float>::infinity();

  Ref<AnimatorController> controller() const { return controller_; }
  // Puts every layer in its default state at time 0 and the parameters at
  // their defaults. Null leaves the animator without states.
  void SetController(Ref<AnimatorController> controller);

  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

  int layerCount() const { return static_cast<int>(layers_.size()); }
  // Makes a state current at `normalizedTime` (passes in the integer part).
  // Layer -1 is the first layer that has the state.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = keep_time);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;

  // Moves every layer on by `seconds`, as the frame does.
  void Advance(float seconds);

 private:
  friend class detail::FrameStepped<Animator>;
  struct Layer {
    int state = 0;
    double time = 0;  // seconds of clip time in the state
  };

  void OnEnable() override;
  void FrameStep();
  const AnimatorController* data() const { return controller_.get(); }
  bool CheckLayer(const char* call, int layer) const;
  // The parameter's index when it exists with the type, else logs and gives -1.
  int Parameter(const std::string& name, AnimatorParameterType type, const char* call) const;
  void SetValue(int parameter, float value);
  bool Holds(const AnimatorCondition& condition) const;
  double Length(int layer) const;  // clip seconds of the current state
  double NormalizedTime(int layer) const;
  // Takes the first transition of the layer that may go; true when one went.
  bool TakeTransition(int layer);
  void CheckTransitions();
  void Enter(int layer, int state, double time);
  void Pose(int layer);

  bool stepping_ = false;
  Ref<AnimatorController> controller_;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  std::vector<Layer> layers_;
  std::vector<ClipBinding> bindings_;  // by layer
  std::vector<float> values_;  // by parameter index; bools and triggers 0 or 1
};

}  // namespace engine
