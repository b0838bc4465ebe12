#pragma once
// Values that cross the bridge to the Android runtime: the argument and
// result types of the plugins' members. There is no conversion between them,
// so a call made with the wrong type (an int where a long is expected) fails
// the way it would on a device instead of passing silently.
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Exception.h"

namespace engine::android {

namespace detail {
template <class T>
inline constexpr bool kIsOptional = false;
template <class U>
inline constexpr bool kIsOptional<std::optional<U>> = true;
}  // namespace detail

class JavaObject;
// An object of the runtime (an instance, the activity, a proxy); null allowed.
using ObjectRef = std::shared_ptr<JavaObject>;

enum class ValueType { Null, Bool, Byte, Int, Long, Float, Double, String, IntArray, StringArray, Object };

// "long", "string", "int[]", ...
const char* ToString(ValueType type);

// A failure of the bridge or of the runtime: a class or member that is not
// there, a value of the wrong type, or an exception of the Java side.
class BridgeException : public Exception {
 public:
  using Exception::Exception;
  std::string TypeName() const override { return "BridgeException"; }
};

class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool value) : value_(value) {}
  Value(int8_t value) : value_(value) {}
  Value(int32_t value) : value_(value) {}
  Value(int64_t value) : value_(value) {}
  Value(float value) : value_(value) {}
  Value(double value) : value_(value) {}
  Value(std::string value) : value_(std::move(value)) {}
  Value(std::string_view value) : value_(std::string(value)) {}
  // A null pointer gives the null value.
  Value(const char* value) {
    if (value) value_ = std::string(value);
  }
  Value(std::vector<int32_t> value) : value_(std::move(value)) {}
  Value(std::vector<std::string> value) : value_(std::move(value)) {}
  // A null object gives the null value.
  template <class T>
    requires std::derived_from<T, JavaObject>
  Value(std::shared_ptr<T> object) {
    if (object) value_ = ObjectRef(std::move(object));
  }
  // Any other type (char, short, unsigned, size_t, long long) must first be
  // cast to one of the bridge's types.
  template <class T>
  Value(T) = delete;

  ValueType type() const { return static_cast<ValueType>(value_.index()); }
  bool IsNull() const { return type() == ValueType::Null; }

  // The value as T, which must be its exact type; otherwise BridgeException.
  // Null is accepted as ObjectRef (null pointer), as std::optional<U>
  // (nullopt) and as Value.
  template <class T>
  T As() const;

  bool operator==(const Value&) const = default;

  // The type and value, for logs and test messages: "long 5", "string \"a\"".
  std::string ToString() const;

 private:
  using Storage = std::variant<std::monostate, bool, int8_t, int32_t, int64_t, float, double, std::string,
                               std::vector<int32_t>, std::vector<std::string>, ObjectRef>;
  Storage value_;

  [[noreturn]] void ThrowMismatch(ValueType expected) const;
  template <class T, class... Ts>
  static constexpr ValueType IndexIn(std::variant<Ts...>*) {
    constexpr bool same[] = {std::is_same_v<T, Ts>...};
    size_t i = 0;
    while (i < sizeof...(Ts) && !same[i]) ++i;
    return static_cast<ValueType>(i);
  }
  template <class T>
  static constexpr ValueType TypeOf() {
    static_assert(!std::is_same_v<T, std::monostate>);
    return IndexIn<T>(static_cast<Storage*>(nullptr));
  }
};

// The arguments of one call, in order.
using Args = std::vector<Value>;

template <class T>
T Value::As() const {
  if constexpr (std::is_same_v<T, Value>) {
    return *this;
  } else if constexpr (detail::kIsOptional<T>) {
    if (IsNull()) return std::nullopt;
    return As<typename T::value_type>();
  } else {
    if constexpr (std::is_same_v<T, ObjectRef>)
      if (IsNull()) return nullptr;
    if (const T* held = std::get_if<T>(&value_)) return *held;
    ThrowMismatch(TypeOf<T>());
  }
}

// Converts a call's result to what the caller asked for; void drops it.
template <class R>
R ResultAs(const Value& result) {
  if constexpr (std::is_void_v<R>) {
    (void)result;
  } else {
    return result.template As<R>();
  }
}

}  // namespace engine::android
