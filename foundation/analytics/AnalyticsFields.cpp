/*
 * Keeps event fields in a vector that is searched by name from the front, and turns values into
 * text by their type. The list constructor goes through Set, so both ways of adding hold to one
 * value per name.
 */
#include "foundation/analytics/AnalyticsFields.h"

#include <charconv>
#include <type_traits>

namespace QEV {
namespace {

template <class Number>
std::string ShortestText(Number value) {
  // Large enough for the longest results: 20 characters for an int64_t, 24 for a double such as
  // -2.2250738585072014e-308.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc{} ? std::string(buffer, end) : std::string();
}

}  // namespace

std::string ToString(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, bool>) {
          // std::to_chars does not accept bool, so this type needs its own branch.
          return v ? "True" : "False";
        } else {
          return ShortestText(v);
        }
      },
      value);
}

AnalyticsFields::AnalyticsFields(std::initializer_list<Entry> entries) {
  for (const Entry& entry : entries) Set(entry.first, entry.second);
}

void AnalyticsFields::Set(std::string name, AnalyticsValue value) {
  for (Entry& entry : entries_) {
    if (entry.first == name) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(name), std::move(value));
}

// The pointer aims into the vector, so a later Set that appends may leave it dangling.
const AnalyticsValue* AnalyticsFields::Find(std::string_view name) const {
  for (const Entry& entry : entries_)
    if (entry.first == name) return &entry.second;
  return nullptr;
}

}  // namespace QEV
