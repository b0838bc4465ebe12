/*
 * Turns bridge values and their types into text for messages, and raises the exception for a read
 * with the wrong type. The text is the type's name followed by the value, as in "int[] {1, 2}".
 */
#include "engine/android/JavaValue.h"

#include <array>

#include "engine/android/JavaClass.h"

namespace engine::android {

const char* ToString(ValueType type) {
  // Indexed by the enum's number, so the names must stay in the order of ValueType, which in turn
  // follows the alternatives of Value's storage.
  static constexpr std::array<const char*, 11> kNames{
      "null", "bool", "byte", "int", "long", "float", "double", "string", "int[]", "string[]", "object"};
  const auto index = static_cast<size_t>(type);
  return index < kNames.size() ? kNames[index] : "?";
}

void Value::ThrowMismatch(ValueType expected) const {
  // The namespace is spelled out because the member ToString hides the free function of that name.
  throw BridgeException(std::string("bridge: expected ") + android::ToString(expected) + ", got " + ToString());
}

std::string Value::ToString() const {
  struct Text {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(int8_t v) const { return std::to_string(v); }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(float v) const { return std::to_string(v); }
    std::string operator()(double v) const { return std::to_string(v); }
    std::string operator()(const std::string& v) const { return '"' + v + '"'; }
    std::string operator()(const std::vector<int32_t>& v) const {
      std::string text = "{";
      for (size_t i = 0; i < v.size(); ++i) text += (i ? ", " : "") + std::to_string(v[i]);
      return text + "}";
    }
    std::string operator()(const std::vector<std::string>& v) const {
      std::string text = "{";
      for (size_t i = 0; i < v.size(); ++i) text += (i ? ", \"" : "\"") + v[i] + '"';
      return text + "}";
    }
    // Value's constructors turn a null object into the null value, so an object stored by them can
    // be dereferenced.
    std::string operator()(const ObjectRef& v) const { return v->className(); }
  };
  // Without this the null value would read "null null".
  if (IsNull()) return "null";
  return std::string(android::ToString(type())) + " " + std::visit(Text{}, value_);
}

}  // namespace engine::android
