#pragma once
// The fields of one analytics event: named values in the order they were
// added, one value per name.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace QEV {

using AnalyticsValue = std::variant<bool, int, int64_t, float, double, std::string>;

// The value's text form: "True"/"False", the number's shortest exact
// decimal form, or the string itself.
std::string ToString(const AnalyticsValue& value);

class AnalyticsFields {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsFields() = default;
  // A repeated name keeps its first place and takes the last value.
  AnalyticsFields(std::initializer_list<Entry> entries);

  // Adds the field at the end, or replaces the value of one of that name in
  // its place.
  void Set(std::string name, AnalyticsValue value);
  // Null when there is no field of that name.
  const AnalyticsValue* Find(std::string_view name) const;

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  bool operator==(const AnalyticsFields&) const = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace QEV
