#pragma once
// Animator controller data: clips, parameters and layers of states with the
// transitions between them. Read from a JSON data resource, for example
// "Animators/Thrower" (content/resources/Animators/Thrower.json):
//
//   {
//     "clips": {
//       "idle": 1.0,                                  // a clip: its length in seconds...
//       "throw": {"length": 1.2, "loop": false,       // ...or a length with curves
//                 "curves": [{"path": "Box", "property": "localPosition.y",
//                             "keys": [[0, 1], [0.6, 3], [1.2, -8]]},
//                            {"path": "Box", "property": "active", "keys": [[0, 1]]}]}
//     },
//     "parameters": {"isMove": "bool", "throwBox": "trigger",
//                    "count": {"type": "int", "default": 2}},   // also "float"
//     "layers": [{
//       "name": "Base Layer",                         // the default for layer 0; "Layer <n>" after
//       "default": "idle",                            // the first state when left out
//       "states": {"idle": {"loop": true},            // "clip" defaults to the state's name
//                  "walk": {"clip": "idle", "speed": 1.5, "loop": true},
//                  "throw": {}},
//       "transitions": [
//         {"from": "idle", "to": "walk", "conditions": ["isMove"]},
//         {"from": "walk", "to": "idle", "conditions": ["!isMove"]},
//         {"from": "*", "to": "throw", "conditions": ["throwBox"]},   // "*": from any other state
//         {"from": "throw", "to": "idle", "exitTime": 1.0},
//         {"from": "idle", "to": "walk", "conditions": ["count > 2", "count != 5"]}]
//     }]
//   }
//
// Curve properties: localPosition.x|y|z, localEulerAngles.x|y|z,
// localScale.x|y|z, active; keys are [time, value] pairs. Conditions: "p"
// (bool true, or trigger set), "!p" (bool false), "p > v", "p < v", "p == v",
// "p != v" (int or float). A transition needs conditions, an exit time (the
// normalized time of its source state), or both. A file with clips and no
// layers is a clip set for the clip player.
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  int parameter = 0;  // index in the controller's parameters
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int any_state = -1;
  int from = any_state;  // state index in the layer
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;
};

struct AnimatorStateData {
  std::string name;
  int clip = 0;  // index in the controller's clips
  float speed = 1;
  bool loop = false;
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorStateData> states;
  int defaultState = 0;
  std::vector<AnimatorTransition> transitions;

  // Index of the state with this name, or -1.
  int FindState(const std::string& name) const;
};

class AnimatorController final : public Object {
 public:
  // The controller at a data resource path; the same object on every call
  // while it lives. Null when there is no such file; a malformed one is
  // logged and gives null.
  static Ref<AnimatorController> Load(const std::string& path);
  // A controller from JSON text. Throws Exception saying what is wrong.
  static Ref<AnimatorController> Parse(const std::string& name, const std::string& json);

  const std::vector<AnimationClip>& clips() const { return clips_; }
  // The first clip with this name, or null.
  const AnimationClip* FindClip(const std::string& name) const;
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  // Index of the parameter with this name, or -1.
  int FindParameter(const std::string& name) const;
  const std::vector<AnimatorLayer>& layers() const { return layers_; }

 private:
  std::vector<AnimationClip> clips_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
};

}  // namespace engine
