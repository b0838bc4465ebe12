/*
 * Runs one state machine per layer and poses the object from the clip of each layer's current
 * state. Each frame, Advance moves every layer's time on, then poses the layer and lets it take a
 * transition; setting a parameter checks transitions at once as well. Every change of state goes
 * through Enter, which stores the new state and time and poses it. The layer, binding and
 * parameter arrays follow the controller's order and are rebuilt by SetController, so an index
 * into its data also serves for them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "";
}

}  // namespace

bool AnimatorStateInfo::IsName(const std::string& stateName) const {
  // A nameless info matches nothing, not even an empty query. Otherwise both the bare name and the
  // form "Layer.State" match.
  if (name.empty()) return false;
  return stateName == name || stateName == layerName + "." + name;
}

void Animator::SetController(Ref<AnimatorController> controller) {
  controller_ = controller;
  layers_.clear();
  values_.clear();
  // Without controller data the layers and values stay empty, so every later entry point tests
  // data() before indexing them.
  if (!data()) return;
  for (const auto& parameter : data()->parameters()) values_.push_back(parameter.defaultValue);
  layers_.resize(data()->layers().size());
  // Must come before the loop: Enter may pose at once, and Pose uses the layer's binding.
  bindings_.assign(layers_.size(), {});
  for (size_t i = 0; i < layers_.size(); ++i) Enter(static_cast<int>(i), data()->layers()[i].defaultState, 0);
}

bool Animator::CheckLayer(const char* call, int layer) const {
  if (!data()) {
    Log::Error(std::string("Animator.") + call + ": \"" + gameObject().name() + "\" has no controller");
    return false;
  }
  if (layer < 0 || layer >= layerCount()) {
    Log::Error(std::string("Animator.") + call + ": \"" + gameObject().name() + "\" has no layer " +
               std::to_string(layer));
    return false;
  }
  return true;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (!data()) {
    // Called only for the error it logs about the missing controller.
    CheckLayer("Play", layer);
    return;
  }
  int state = -1;
  // Layer -1 means any layer: they are searched in order, and the first that has the state is
  // used.
  if (layer == -1) {
    for (int i = 0; i < layerCount() && state < 0; ++i)
      if ((state = data()->layers()[i].FindState(stateName)) >= 0) layer = i;
  } else if (CheckLayer("Play", layer)) {
    state = data()->layers()[layer].FindState(stateName);
  } else {
    return;
  }
  if (state < 0) {
    Log::Error("Animator.Play: \"" + gameObject().name() + "\" has no state \"" + stateName + "\"");
    return;
  }
  double time = 0;
  // A finite start is in passes of the clip, with negatives raised to 0: 0.5 of a 2-second clip
  // starts at 1 second. A non-finite one means no start was asked for: the current state keeps its
  // time, and another state starts at 0.
  if (std::isfinite(normalizedTime)) {
    const AnimationClip& clip = data()->clips()[data()->layers()[layer].states[state].clip];
    time = std::max(0.0f, normalizedTime) * static_cast<double>(clip.length);
  } else if (layers_[layer].state == state) {
    time = layers_[layer].time;
  }
  Enter(layer, state, time);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  // Without a controller the default info is returned silently; a bad layer gives the same info
  // but logs an error.
  if (!data() || !CheckLayer("GetCurrentAnimatorStateInfo", layer)) return info;
  const AnimatorLayer& layerData = data()->layers()[layer];
  const AnimatorStateData& state = layerData.states[layers_[layer].state];
  info.name = state.name;
  info.layerName = layerData.name;
  info.normalizedTime = static_cast<float>(NormalizedTime(layer));
  info.speed = state.speed;
  info.loop = state.loop;
  const double length = Length(layer);
  // Gives the seconds one pass takes to play: a 2-second clip at speed 2 reports 1. A speed of 0
  // or less can't be divided by usefully, so the clip's own length is given.
  info.length = static_cast<float>(state.speed > 0 ? length / state.speed : length);
  return info;
}

// Gives the index of a parameter only if its type matches the call. Otherwise it logs and returns
// -1, on which setters do nothing and getters return false or 0.
int Animator::Parameter(const std::string& name, AnimatorParameterType type, const char* call) const {
  const int index = data() ? data()->FindParameter(name) : -1;
  if (index < 0) {
    Log::Error(std::string("Animator.") + call + ": \"" + gameObject().name() + "\" has no parameter \"" + name + "\"");
    return -1;
  }
  const auto actual = data()->parameters()[index].type;
  if (actual != type) {
    Log::Error(std::string("Animator.") + call + ": the parameter \"" + name + "\" of \"" + gameObject().name() +
               "\" is a " + TypeName(actual) + ", not a " + TypeName(type));
    return -1;
  }
  return index;
}

void Animator::SetValue(int parameter, float value) {
  if (parameter < 0) return;
  values_[parameter] = value;
  // Transitions are checked right away, so a state change caused by a parameter is visible as soon
  // as the setter returns.
  CheckTransitions();
}

void Animator::SetTrigger(const std::string& name) {
  // The trigger stays at 1 until a transition that tests it is taken or ResetTrigger clears it.
  SetValue(Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"), 1);
}
void Animator::ResetTrigger(const std::string& name) {
  // Writes the value directly, so unlike the setters it never causes a transition.
  if (int p = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); p >= 0) values_[p] = 0;
}
void Animator::SetBool(const std::string& name, bool value) {
  SetValue(Parameter(name, AnimatorParameterType::Bool, "SetBool"), value ? 1.0f : 0.0f);
}
bool Animator::GetBool(const std::string& name) const {
  const int p = Parameter(name, AnimatorParameterType::Bool, "GetBool");
  return p >= 0 && values_[p] != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
  SetValue(Parameter(name, AnimatorParameterType::Int, "SetInteger"), static_cast<float>(value));
}
int Animator::GetInteger(const std::string& name) const {
  const int p = Parameter(name, AnimatorParameterType::Int, "GetInteger");
  return p >= 0 ? static_cast<int>(values_[p]) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  SetValue(Parameter(name, AnimatorParameterType::Float, "SetFloat"), value);
}
float Animator::GetFloat(const std::string& name) const {
  const int p = Parameter(name, AnimatorParameterType::Float, "GetFloat");
  return p >= 0 ? values_[p] : 0.0f;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
  // The condition's parameter is used as an index without a check, so it must be valid for the
  // current controller.
  const float value = values_[condition.parameter];
  using Mode = AnimatorCondition::Mode;
  switch (condition.mode) {
    case Mode::If: return value != 0;
    case Mode::IfNot: return value == 0;
    case Mode::Greater: return value > condition.threshold;
    case Mode::Less: return value < condition.threshold;
    case Mode::Equals: return value == condition.threshold;
    case Mode::NotEqual: return value != condition.threshold;
  }
  return false;
}

double Animator::Length(int layer) const {
  const AnimatorStateData& state = data()->layers()[layer].states[layers_[layer].state];
  // This is clip time, before speed. Layer times already include the speed, so the two can be
  // compared directly.
  return data()->clips()[state.clip].length;
}

double Animator::NormalizedTime(int layer) const {
  const double length = Length(layer);
  // An empty clip counts as finished and avoids a division by zero.
  if (length <= 0) return 1;
  const double passes = layers_[layer].time / length;
  // A pass end within the tolerance counts as exact, so n frames of a clip n
  // frames long give exactly 1.
  const double whole = std::round(passes);
  // The difference is in passes, so it is multiplied by the length to compare it with the
  // tolerance in seconds. The result isn't wrapped: 5 seconds into a 2-second clip gives 2.5.
  return std::fabs(whole - passes) * length < detail::time_tolerance ? whole : passes;
}

bool Animator::TakeTransition(int layer) {
  const AnimatorLayer& layerData = data()->layers()[layer];
  const Layer& run = layers_[layer];
  const double length = Length(layer);
  // Transitions are tried in the controller's order; the first that fits is taken and ends the
  // search, so a layer makes at most one per call.
  for (const auto& transition : layerData.transitions) {
    // A transition from any state is skipped when its target is already current, or it would
    // restart that state whenever its conditions held.
    if (transition.from == AnimatorTransition::any_state ? transition.to == run.state : transition.from != run.state)
      continue;
    // The exit time is in passes of the clip: 0.75 on a 2-second clip puts the mark at 1.5
    // seconds.
    const double mark = transition.exitTime * length;
    if (transition.hasExitTime && !detail::Reached(run.time, mark)) continue;
    // An empty condition list passes, so an exit time alone is enough to leave a state.
    if (!std::all_of(transition.conditions.begin(), transition.conditions.end(),
                     [this](const AnimatorCondition& c) { return Holds(c); }))
      continue;
    // Triggers are used up only by a transition that is really taken. Layers are checked in order,
    // so one that takes it clears the trigger for those after it.
    for (const auto& condition : transition.conditions)
      if (data()->parameters()[condition.parameter].type == AnimatorParameterType::Trigger)
        values_[condition.parameter] = 0;
    // Time past the exit mark carries into the next state, so a chain of
    // states keeps to the frame.
    const float fromSpeed = layerData.states[run.state].speed;
    // Dividing by the old state's speed turns clip time into played time, which the new state's
    // speed then scales. With the mark at 1.5, time 1.6 and speed 2, 0.05 seconds carry over; a
    // next state at speed 3 starts at 0.15.
    double carried = transition.hasExitTime && fromSpeed > 0 ? (run.time - mark) / fromSpeed : 0;
    // Also removes the small negative left when the mark was reached only by the tolerance.
    if (carried < detail::time_tolerance) carried = 0;
    Enter(layer, transition.to, carried * layerData.states[transition.to].speed);
    return true;
  }
  return false;
}

void Animator::CheckTransitions() {
  // While the object is inactive, parameter values are stored but cause no transition.
  if (!data() || destroying() || !isActiveAndEnabled()) return;
  for (int i = 0; i < layerCount(); ++i) TakeTransition(i);
}

void Animator::Enter(int layer, int state, double time) {
  layers_[layer] = {state, time};
  // An inactive animator only remembers the state; the pose follows when Advance next runs.
  if (isActiveAndEnabled()) Pose(layer);
}

void Animator::Pose(int layer) {
  const AnimatorStateData& state = data()->layers()[layer].states[layers_[layer].state];
  const AnimationClip& clip = data()->clips()[state.clip];
  if (clip.curves.empty()) return;
  // Looping follows the state's flag, not the clip's. Each layer has its own binding, so layers
  // playing different clips don't displace each other's lookups.
  clip.Sample(transform(), detail::ClipTime(layers_[layer].time, clip.length, state.loop),
              bindings_[static_cast<size_t>(layer)], controller_.id());
}

void Animator::Advance(float seconds) {
  if (!data()) return;
  // All layers move on before any is posed, so a state entered below isn't advanced again in this
  // step: it starts with just the carried time.
  for (int i = 0; i < layerCount(); ++i)
    layers_[i].time += static_cast<double>(seconds) * data()->layers()[i].states[layers_[i].state].speed;
  // The state's own pose first, so a state left at its exit time shows its
  // last frame before the next state poses.
  for (int i = 0; i < layerCount(); ++i) {
    // Poses are applied in layer order, so where two layers drive the same property the later one
    // wins.
    Pose(i);
    TakeTransition(i);
  }
}

void Animator::OnEnable() {
  // While stepping_ is true, enabling again doesn't add the animator to the frame steps a second
  // time.
  if (!std::exchange(stepping_, true)) detail::FrameStepped<Animator>::Add(this);
}

void Animator::FrameStep() {
  // Unscaled mode uses the frame's unscaled time, so changes of the time scale don't affect the
  // animation.
  Advance(updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
