#pragma once
// Reading the ads records' JSON: a present key replaces its field, an absent
// one keeps it, a key of the wrong type is logged and keeps its field.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/utils/EnumNames.h"

namespace QEV::ADS::Json {

// Logs "<record>: key '<key>' has the wrong type" through the ads log.
void LogWrongType(const char* record, const std::string& key);
// Logs "<record>: key '<key>' has the unknown value <value>" through the ads log.
void LogUnknownValue(const char* record, const std::string& key, const std::string& value);

template <class T>
bool Convert(const nlohmann::json& value, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) return false;
    // A number the field cannot hold is refused like a wrong type: no
    // narrowing to infinity, no undefined conversion.
    const double raw = value.get<double>();
    if (!std::isfinite(raw) || std::fabs(raw) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(raw);
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    U raw{};
    if (!Convert(value, raw)) return false;
    out = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    if (!value.is_number_integer()) return false;
    // An unsigned number above the int64 range would wrap into it.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    const int64_t raw = value.get<int64_t>();
    if (raw < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        raw > static_cast<int64_t>(std::numeric_limits<T>::max()))
      return false;
    out = static_cast<T>(raw);
  } else {
    static_assert(!sizeof(T), "no JSON conversion for this field type");
  }
  return true;
}

template <class T>
bool Convert(const nlohmann::json& value, std::vector<T>& out) {
  if (!value.is_array()) return false;
  std::vector<T> items;
  items.reserve(value.size());
  for (const auto& item : value) {
    T converted{};
    if (!Convert(item, converted)) return false;
    items.push_back(std::move(converted));
  }
  out = std::move(items);
  return true;
}

template <class T>
bool Convert(const nlohmann::json& value, std::optional<T>& out) {
  if (value.is_null()) {
    out.reset();
    return true;
  }
  T converted{};
  if (!Convert(value, converted)) return false;
  out = std::move(converted);
  return true;
}

template <class T>
void Read(const char* record, const nlohmann::json& object, const std::string& key, T& field) {
  auto it = object.find(key);
  if (it == object.end()) return;
  T converted = field;
  if (Convert(*it, converted)) {
    field = std::move(converted);
  } else {
    LogWrongType(record, key);
  }
}

// An enum read by number: a number that names no value of the enum (nor is
// one of `also`) is logged and keeps the field, so no value outside the
// enum comes in from outside. False when the key was there but refused.
template <NamedEnum E>
bool ReadEnum(const char* record, const nlohmann::json& object, const std::string& key, E& field,
              std::initializer_list<std::underlying_type_t<E>> also = {}) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  std::underlying_type_t<E> raw{};
  if (!Convert(*it, raw)) {
    LogWrongType(record, key);
    return false;
  }
  const E value = static_cast<E>(raw);
  if (!QEV::detail::IsNamedValue(value) && std::find(also.begin(), also.end(), raw) == also.end()) {
    LogUnknownValue(record, key, std::to_string(raw));
    return false;
  }
  field = value;
  return true;
}

template <class T>
nlohmann::json Write(const T& field) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(field);
  } else {
    return field;
  }
}

template <class T>
nlohmann::json Write(const std::optional<T>& field) {
  return field ? nlohmann::json(*field) : nlohmann::json(nullptr);
}

}  // namespace QEV::ADS::Json
