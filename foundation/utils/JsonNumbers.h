#pragma once
// Numbers from servers and files into fields of a fixed size. A number the
// field cannot hold throws nlohmann::json::out_of_range naming the key, so
// the caller logs it and drops the entry or the answer as it does any
// malformed text: nothing is narrowed silently, nothing is undefined.
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace QEV::JsonNumbers {

// `value` as a T. Integers take integer numbers in T's range, and numbers
// with a fraction whose whole part is in range (cut towards zero, as a plain
// read does); floats take finite numbers within their range. Anything else
// throws: a number out of range with out_of_range, a non-number with
// type_error.
template <class T>
T Read(const nlohmann::json& value, const std::string& key) {
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
  using Limits = std::numeric_limits<T>;
  if (!value.is_number()) throw nlohmann::json::type_error::create(302, "'" + key + "' is not a number", &value);
  bool fits = false;
  if constexpr (std::is_integral_v<T>) {
    if (value.is_number_unsigned()) {
      fits = value.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
    } else if (value.is_number_integer()) {
      const int64_t number = value.get<int64_t>();
      fits = number >= static_cast<int64_t>(Limits::min()) &&
             (number < 0 || static_cast<uint64_t>(number) <= static_cast<uint64_t>(Limits::max()));
    } else {
      const double number = std::trunc(value.get<double>());
      // max + 1 is a power of two, so it is exact as a double where max may not be.
      fits = std::isfinite(number) && number >= static_cast<double>(Limits::min()) &&
             number < static_cast<double>(Limits::max()) + 1.0;
    }
  } else {
    const double number = value.get<double>();
    fits = std::isfinite(number) && std::fabs(number) <= static_cast<double>(Limits::max());
  }
  if (!fits)
    throw nlohmann::json::out_of_range::create(406, "'" + key + "' holds " + value.dump() +
                                                        ", outside the range of its field", &value);
  return value.get<T>();
}

// An array of such numbers; one out of range refuses the whole array.
template <class T>
std::vector<T> ReadArray(const nlohmann::json& value, const std::string& key) {
  if (!value.is_array()) throw nlohmann::json::type_error::create(302, "'" + key + "' is not an array", &value);
  std::vector<T> numbers;
  numbers.reserve(value.size());
  for (const nlohmann::json& item : value) numbers.push_back(Read<T>(item, key));
  return numbers;
}

}  // namespace QEV::JsonNumbers
