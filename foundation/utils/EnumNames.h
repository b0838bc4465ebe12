#pragma once
// One name table per enum whose value names double as keys (scene names,
// language names, ad types), so converting to text and parsing live in one
// place instead of a switch per use.
//
// Give an enum its table once, at global scope, right after the enum:
//
//   QEV_ENUM_NAMES(QEV::Scenes, {QEV::Scenes::MainMenu, "MainMenu"}, {QEV::Scenes::Map, "Map"});
//   QEV_FLAG_ENUM_NAMES(QEV::AdType, {QEV::AdType::None, "None"}, {QEV::AdType::Small, "Small"});
//
// The names are written out (not derived from the identifiers) because they
// are stored keys: a C++ identifier may have to differ from its key.
#include <algorithm>
#include <charconv>
#include <concepts>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace QEV {

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

// Specialised per enum with `static constexpr bool flags` (true for bit-flag
// enums) and `static constexpr EnumName<E> names[]`. Use the macros below.
template <class E>
struct EnumNames {};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  { EnumNames<E>::flags } -> std::convertible_to<bool>;
  std::size(EnumNames<E>::names);
};

namespace detail {

template <class E>
using EnumBits = std::make_unsigned_t<std::underlying_type_t<E>>;

template <class E>
constexpr EnumBits<E> Bits(E value) {
  return static_cast<EnumBits<E>>(value);
}

constexpr std::string_view TrimBlanks(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\f\v";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

constexpr bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (ignoreCase) {
      if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    }
    if (x != y) return false;
  }
  return true;
}

// A value that has a name, or for flag enums a union of named values (the
// empty union, 0, included).
template <NamedEnum E>
bool IsNamedValue(E value) {
  for (const auto& entry : EnumNames<E>::names)
    if (entry.value == value) return true;
  if constexpr (EnumNames<E>::flags) {
    const EnumBits<E> bits = Bits(value);
    EnumBits<E> covered = 0;
    for (const auto& entry : EnumNames<E>::names) {
      const EnumBits<E> part = Bits(entry.value);
      if ((part & bits) == part) covered = static_cast<EnumBits<E>>(covered | part);
    }
    return covered == bits;
  }
  return false;
}

template <NamedEnum E>
const EnumName<E>* FindName(std::string_view name, bool ignoreCase) {
  for (const auto& entry : EnumNames<E>::names)
    if (SameName(entry.name, name, ignoreCase)) return &entry;
  return nullptr;
}

}  // namespace detail

// The value's name. A flag enum value without a name of its own gives the
// names of its parts in ascending order, joined by ", ". A value that has no
// such form gives its number.
template <NamedEnum E>
std::string EnumToString(E value) {
  for (const auto& entry : EnumNames<E>::names)
    if (entry.value == value) return std::string(entry.name);
  if constexpr (EnumNames<E>::flags) {
    using Bits = detail::EnumBits<E>;
    std::vector<const EnumName<E>*> parts;
    for (const auto& entry : EnumNames<E>::names)
      if (detail::Bits(entry.value) != 0) parts.push_back(&entry);
    // Larger (composite) values first, so a named combination wins over its bits.
    std::stable_sort(parts.begin(), parts.end(), [](const EnumName<E>* a, const EnumName<E>* b) {
      return detail::Bits(a->value) > detail::Bits(b->value);
    });
    Bits rest = detail::Bits(value);
    std::vector<std::string_view> used;
    for (const EnumName<E>* part : parts) {
      const Bits bits = detail::Bits(part->value);
      if ((rest & bits) != bits) continue;
      rest = static_cast<Bits>(rest & static_cast<Bits>(~bits));
      used.push_back(part->name);
    }
    if (rest == 0 && !used.empty()) {
      std::string text;
      for (auto it = used.rbegin(); it != used.rend(); ++it) {
        if (!text.empty()) text += ", ";
        text += *it;
      }
      return text;
    }
  }
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// Parses a value name (blanks around it ignored; letter case too when
// asked), comma-joined names for flag enums, or a number. A number is taken
// only when it is a named value or, for flag enums, a union of named values,
// so no value outside the enum can come in. On failure `result` is untouched.
template <NamedEnum E>
bool EnumTryParse(std::string_view text, E& result, bool ignoreCase = false) {
  using Underlying = std::underlying_type_t<E>;
  text = detail::TrimBlanks(text);
  if (text.empty()) return false;

  const char first = text.front();
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
    std::string_view digits = text;
    if (first == '+') {
      digits.remove_prefix(1);
      if (digits.empty() || digits.front() == '-') return false;
    }
    Underlying number{};
    const char* end = digits.data() + digits.size();
    auto [stop, error] = std::from_chars(digits.data(), end, number);
    if (error != std::errc{} || stop != end) return false;
    const E value = static_cast<E>(number);
    if (!detail::IsNamedValue(value)) return false;
    result = value;
    return true;
  }

  if constexpr (EnumNames<E>::flags) {
    using Bits = detail::EnumBits<E>;
    Bits bits = 0;
    while (true) {
      const size_t comma = text.find(',');
      const std::string_view part = detail::TrimBlanks(text.substr(0, comma));
      const EnumName<E>* entry = detail::FindName<E>(part, ignoreCase);
      if (!entry) return false;
      bits = static_cast<Bits>(bits | detail::Bits(entry->value));
      if (comma == std::string_view::npos) break;
      text.remove_prefix(comma + 1);
    }
    result = static_cast<E>(bits);
    return true;
  } else {
    const EnumName<E>* entry = detail::FindName<E>(text, ignoreCase);
    if (!entry) return false;
    result = entry->value;
    return true;
  }
}

}  // namespace QEV

// The name table of an enum; each argument is {Enum::Value, "Name"}. Use at
// global scope.
#define QEV_ENUM_NAMES(Enum, ...) QEV_ENUM_NAMES_TABLE_(Enum, false, __VA_ARGS__)
// The same for a bit-flag enum: names combine with ", ".
#define QEV_FLAG_ENUM_NAMES(Enum, ...) QEV_ENUM_NAMES_TABLE_(Enum, true, __VA_ARGS__)

#define QEV_ENUM_NAMES_TABLE_(Enum, isFlags, ...)                   \
  template <>                                                       \
  struct QEV::EnumNames<Enum> {                                     \
    static constexpr bool flags = isFlags;                          \
    static constexpr ::QEV::EnumName<Enum> names[] = {__VA_ARGS__}; \
  }
