/*
 * Turns controller JSON into clips, parameters and layers, and caches the controllers it loads.
 * Parse fills one controller in a fixed order, clips, parameters, then layers, because states look
 * up clips and conditions look up parameters in the half-filled object. Names become vector
 * indices on the way, so a wrong name is found while reading and not during play. The readers
 * throw on a bad value; Parse releases the unfinished controller and passes the exception on,
 * while Load turns it into a log line and a null result.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Controllers loaded so far, by resource root and path.
std::map<std::string, Ref<AnimatorController>>& Loaded() {
  // Built on the first call and returned by reference, so Load can fill an entry in place.
  static std::map<std::string, Ref<AnimatorController>> loaded;
  return loaded;
}

[[noreturn]] void Fail(const std::string& what) { throw Exception(what); }

float Number(const Json& value, const std::string& what) {
  if (!value.is_number()) Fail(what + " is not a number");
  const float number = value.get<float>();
  // Tested after the narrowing to float: 1e39 is a valid JSON number but too large for a float.
  if (!std::isfinite(number)) Fail(what + " is not a finite number");
  return number;
}

// Also reads state speeds and exit times, so those can't be negative either. Zero passes.
float Seconds(const Json& value, const std::string& what) {
  const float seconds = Number(value, what);
  if (seconds < 0) Fail(what + " is negative");
  return seconds;
}

AnimationCurve ReadCurve(const Json& value, const std::string& where) {
  if (!value.is_object()) Fail(where + " is not an object");
  AnimationCurve curve;
  if (value.contains("path")) {
    if (!value["path"].is_string()) Fail(where + ": \"path\" is not a text");
    curve.path = value["path"].get<std::string>();
  }
  // The order of the tests matters. The JSON value is const, and its operator[] must not be given
  // a missing key, so contains comes first. Parse comes last because it needs a text and fills
  // curve.property when it knows the name.
  if (!value.contains("property") || !value["property"].is_string() ||
      !Parse(value["property"].get<std::string>(), curve.property))
    Fail(where + " has no known \"property\"");
  if (!value.contains("keys") || !value["keys"].is_array() || value["keys"].empty())
    Fail(where + " has no \"keys\"");
  for (const auto& key : value["keys"]) {
    if (!key.is_array() || key.size() != 2) Fail(where + ": a key is not a [time, value] pair");
    Keyframe k{Seconds(key[0], where + ": a key time"), Number(key[1], where + ": a key value")};
    // Equal times pass, so keys at 0, 0.6, 0.6 are accepted while 0, 0.6, 0.5 are refused.
    if (!curve.keys.empty() && k.time < curve.keys.back().time) Fail(where + ": the keys are not in time order");
    curve.keys.push_back(k);
  }
  return curve;
}

AnimationClip ReadClip(const std::string& name, const Json& value) {
  const std::string where = "the clip \"" + name + "\"";
  AnimationClip clip;
  clip.name = name;
  // The short form: a bare number gives a clip without curves, and loop keeps the default of
  // AnimationClip.
  if (value.is_number()) {
    clip.length = Seconds(value, where + "'s length");
    return clip;
  }
  if (!value.is_object() || !value.contains("length")) Fail(where + " has no length");
  clip.length = Seconds(value["length"], where + "'s length");
  if (value.contains("loop")) {
    if (!value["loop"].is_boolean()) Fail(where + ": \"loop\" is not true or false");
    clip.loop = value["loop"].get<bool>();
  }
  if (value.contains("curves")) {
    if (!value["curves"].is_array()) Fail(where + ": \"curves\" is not a list");
    for (const auto& curve : value["curves"]) clip.curves.push_back(ReadCurve(curve, "a curve of " + where));
  }
  return clip;
}

AnimatorParameter ReadParameter(const std::string& name, const Json& value) {
  AnimatorParameter parameter;
  parameter.name = name;
  // Accepts both "bool" and {"type": "bool"}. An object without "type" stands for itself here;
  // being no text, it gives an empty type name and ends in the Fail below.
  const Json& type = value.is_object() && value.contains("type") ? value["type"] : value;
  const std::string text = type.is_string() ? type.get<std::string>() : "";
  if (text == "float") parameter.type = AnimatorParameterType::Float;
  else if (text == "int") parameter.type = AnimatorParameterType::Int;
  else if (text == "bool") parameter.type = AnimatorParameterType::Bool;
  else if (text == "trigger") parameter.type = AnimatorParameterType::Trigger;
  else Fail("the parameter \"" + name + "\" has no known type");
  if (value.is_object() && value.contains("default")) {
    const Json& d = value["default"];
    if (d.is_boolean()) parameter.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
    else parameter.defaultValue = Number(d, "the default of \"" + name + "\"");
    // An int parameter is held as a float, so its default is made whole here. Halves go away from
    // zero: 2.5 becomes 3 and -2.5 becomes -3.
    if (parameter.type == AnimatorParameterType::Int) parameter.defaultValue = std::round(parameter.defaultValue);
  }
  return parameter;
}

bool IsNumeric(AnimatorParameterType type) {
  return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
}

// Splits the text at white space into a name, a comparison and a number. The spaces are needed:
// "count > 2" compares, but "count>2" is one word and is looked up as a parameter of that name.
AnimatorCondition ReadCondition(const AnimatorController& controller, const Json& value) {
  if (!value.is_string()) Fail("a condition is not a text");
  const std::string text = value.get<std::string>();
  using Mode = AnimatorCondition::Mode;
  std::istringstream in(text);
  std::string name, op, extra;
  float threshold = 0;
  in >> name >> op;
  AnimatorCondition condition;
  if (op.empty()) {
    condition.mode = Mode::If;
    // The mark must touch the name. "! isMove" splits into "!" and "isMove", and the second word
    // is then refused as an unknown comparison.
    if (!name.empty() && name.front() == '!') {
      condition.mode = Mode::IfNot;
      name.erase(0, 1);
    }
  } else {
    if (op == ">") condition.mode = Mode::Greater;
    else if (op == "<") condition.mode = Mode::Less;
    else if (op == "==") condition.mode = Mode::Equals;
    else if (op == "!=") condition.mode = Mode::NotEqual;
    else Fail("the condition \"" + text + "\" has no known comparison");
    // Reading one more word has to fail, so "count > 2 3" is refused instead of quietly comparing
    // with 2.
    if (!(in >> threshold) || (in >> extra) || !std::isfinite(threshold))
      Fail("the condition \"" + text + "\" has no number to compare with");
  }
  condition.parameter = controller.FindParameter(name);
  if (condition.parameter < 0) Fail("the condition \"" + text + "\" names no parameter");
  condition.threshold = threshold;
  const auto type = controller.parameters()[condition.parameter].type;
  // A plain name suits bools and triggers, "!" suits bools alone, and comparisons suit floats and
  // ints. So "!throwBox" is refused when throwBox is a trigger.
  const bool fits = condition.mode == Mode::If      ? !IsNumeric(type)
                    : condition.mode == Mode::IfNot ? type == AnimatorParameterType::Bool
                                                    : IsNumeric(type);
  if (!fits) Fail("the condition \"" + text + "\" does not fit the parameter's type");
  return condition;
}

// A value that is no text, including the null passed for a missing key, is treated like an unknown
// name and fails with the same message.
int StateIndex(const AnimatorLayer& layer, const Json& value, const std::string& what) {
  const int index = value.is_string() ? layer.FindState(value.get<std::string>()) : -1;
  if (index < 0) Fail(what + " of the layer \"" + layer.name + "\" names no state");
  return index;
}

AnimatorLayer ReadLayer(const AnimatorController& controller, int index, const Json& value) {
  AnimatorLayer layer;
  layer.name = index == 0 ? "Base Layer" : "Layer " + std::to_string(index);
  if (!value.is_object()) Fail("a layer is not an object");
  if (value.contains("name")) {
    if (!value["name"].is_string()) Fail("a layer's name is not a text");
    layer.name = value["name"].get<std::string>();
  }
  if (!value.contains("states") || !value["states"].is_object() || value["states"].empty())
    Fail("the layer \"" + layer.name + "\" has no states");
  // ordered_json keeps the order of the file, so the first state written gets index 0, which is
  // the default state when "default" is left out. A JSON type that sorts its keys would change
  // that.
  for (const auto& [name, entry] : value["states"].items()) {
    const std::string where = "the state \"" + name + "\"";
    if (!entry.is_object()) Fail(where + " is not an object");
    AnimatorStateData state;
    state.name = name;
    if (entry.contains("clip") && !entry["clip"].is_string()) Fail(where + ": \"clip\" is not a text");
    const std::string clipName = entry.contains("clip") ? entry["clip"].get<std::string>() : name;
    const AnimationClip* clip = controller.FindClip(clipName);
    if (!clip) Fail(where + " has no clip \"" + clipName + "\"");
    // FindClip points into the clips vector, so the distance from its start is the index: the
    // third clip gives 2. This relies on clips() returning the same vector by reference.
    state.clip = static_cast<int>(clip - controller.clips().data());
    if (entry.contains("speed")) state.speed = Seconds(entry["speed"], where + "'s speed");
    if (entry.contains("loop")) {
      if (!entry["loop"].is_boolean()) Fail(where + ": \"loop\" is not true or false");
      state.loop = entry["loop"].get<bool>();
    }
    layer.states.push_back(state);
  }
  // Read after the loop over the states, as are the transitions, so both can name a state written
  // anywhere in the layer.
  if (value.contains("default")) layer.defaultState = StateIndex(layer, value["default"], "the default");
  if (value.contains("transitions")) {
    if (!value["transitions"].is_array()) Fail("the transitions of \"" + layer.name + "\" are not a list");
    for (const auto& entry : value["transitions"]) {
      if (!entry.is_object()) Fail("a transition of \"" + layer.name + "\" is not an object");
      AnimatorTransition transition;
      // "*" leaves from at any_state. A missing "from" doesn't mean any state: it is passed on as
      // null and fails.
      if (!entry.contains("from") || entry["from"] != "*")
        transition.from = StateIndex(layer, entry.value("from", Json()), "a transition's \"from\"");
      transition.to = StateIndex(layer, entry.value("to", Json()), "a transition's \"to\"");
      if (entry.contains("conditions")) {
        if (!entry["conditions"].is_array()) Fail("a transition's conditions are not a list");
        for (const auto& c : entry["conditions"]) transition.conditions.push_back(ReadCondition(controller, c));
      }
      if (entry.contains("exitTime")) {
        // A separate flag is needed because 0 is a valid exit time.
        transition.hasExitTime = true;
        transition.exitTime = Seconds(entry["exitTime"], "a transition's exit time");
      }
      // An empty "conditions" list counts as having none, so it needs an exit time too.
      if (transition.conditions.empty() && !transition.hasExitTime)
        Fail("a transition of \"" + layer.name + "\" has neither conditions nor an exit time");
      layer.transitions.push_back(std::move(transition));
    }
  }
  return layer;
}

}  // namespace

int AnimatorLayer::FindState(const std::string& stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// The pointer goes into clips_ and is good until that vector grows. Parse adds the last clip
// before the first layer asks for one.
const AnimationClip* AnimatorController::FindClip(const std::string& name) const {
  for (const auto& clip : clips_)
    if (clip.name == name) return &clip;
  return nullptr;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

Ref<AnimatorController> AnimatorController::Parse(const std::string& name, const std::string& text) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const std::exception& e) {
    Fail(std::string("it is no JSON: ") + e.what());
  }
  // Checked before the controller is made, so a failure up to here leaves nothing to release.
  if (!json.is_object()) Fail("it is not an object");
  auto* controller = Object::New<AnimatorController>();
  Ref<AnimatorController> handle(controller);
  controller->SetName(name);
  try {
    if (json.contains("clips")) {
      if (!json["clips"].is_object()) Fail("\"clips\" is not an object");
      for (const auto& [clipName, value] : json["clips"].items())
        controller->clips_.push_back(ReadClip(clipName, value));
    }
    if (json.contains("parameters")) {
      if (!json["parameters"].is_object()) Fail("\"parameters\" is not an object");
      for (const auto& [paramName, value] : json["parameters"].items())
        controller->parameters_.push_back(ReadParameter(paramName, value));
    }
    if (json.contains("layers")) {
      if (!json["layers"].is_array()) Fail("\"layers\" is not a list");
      // The size before the push is the new layer's index, which picks its default name: "Base
      // Layer" for 0, "Layer 1" for the next.
      for (const auto& layer : json["layers"])
        controller->layers_.push_back(ReadLayer(*controller, static_cast<int>(controller->layers_.size()), layer));
    }
  } catch (...) {
    // Catches every exception type, so whatever stops the reading, the unfinished controller is
    // released before the caller sees the error.
    detail::ReleaseObject(controller);
    throw;
  }
  return handle;
}

Ref<AnimatorController> AnimatorController::Load(const std::string& path) {
  // The data root is part of the key, so the same path under another root gets its own entry. The
  // reference stays good while other entries are added, as std::map doesn't move its elements.
  Ref<AnimatorController>& cached = Loaded()[Resources::dataRoot() + "|" + path];
  if (cached) return cached;
  const auto text = Resources::LoadText(path);
  // The entry stays empty after a missing or malformed file, so the next call tries to read it
  // again.
  if (!text) return nullptr;
  const size_t slash = path.rfind('/');
  try {
    // The controller is named after the last part of the path: "Animators/Thrower" gives
    // "Thrower".
    cached = Parse(slash == std::string::npos ? path : path.substr(slash + 1), *text);
  } catch (const std::exception& e) {
    Log::Error("AnimatorController: the controller \"" + path + "\" is malformed: " + e.what());
    return nullptr;
  }
  return cached;
}

}  // namespace engine
