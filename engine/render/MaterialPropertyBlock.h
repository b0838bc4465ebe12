#pragma once
// Per-renderer overrides of material properties (floats and colours), keyed
// by property id. A renderer keeps a copy of the block it was given, so
// changing a block after handing it over changes nothing until it is given
// again.
#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Shader {
 public:
  Shader() = delete;
  // The id of a property name: the same name gives the same id for the whole
  // run, different names different ids.
  static int PropertyToID(const std::string& name);
};

class MaterialPropertyBlock {
 public:
  void SetFloat(int id, float value) { floats_[id] = value; }
  void SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  void SetColor(int id, Color value) { colors_[id] = value; }
  void SetColor(const std::string& name, Color value) { SetColor(Shader::PropertyToID(name), value); }
  // 0 and clear for a property that was not set.
  float GetFloat(int id) const;
  float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;
  Color GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
  bool HasFloat(int id) const { return floats_.contains(id); }
  bool HasColor(int id) const { return colors_.contains(id); }
  bool isEmpty() const { return floats_.empty() && colors_.empty(); }
  void Clear();

 private:
  std::map<int, float> floats_;
  std::map<int, Color> colors_;
};

}  // namespace engine
