#pragma once
// The static utilities of the maker's libraries: the exception log, MD5,
// array and shuffle helpers, enum parsing by name table, platform queries.
#include <chrono>
#include <cmath>
#include <exception>
#include <ostream>
#include <ranges>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/utils/EnumNames.h"

namespace QEV {

struct ScreenResolution;

class Utils {
 public:
  Utils() = delete;

  // Wraps `e` in a CatchedException and writes it to the engine's exception log.
  static void LogException(const std::exception& e, const std::string& prefix = "");

  // Saved time stamps and the canvas-group fade live in TimeAndFade.cpp.
  static void SetCurrentTimeToPref(const std::string& prefKey);
  static bool HasTimePassed(const std::string& prefKey, int days, bool defVal = true);
  static bool HasTimePassed(const std::string& prefKey, std::chrono::system_clock::duration delay,
                            bool defVal = true);
  static engine::Routine FadeAction(engine::Ref<engine::CanvasGroup> group, float target, float duration,
                                    engine::Action callback, bool toggle_object = true);

  // MD5 of the bytes of `text` (UTF-8) as 32 lower-case hexadecimal characters.
  static std::string Md5Sum(std::string_view text);
  // The text without the white space (blank, tab, line breaks, form feed,
  // vertical tab) around it.
  static std::string Trimmed(std::string_view text);

  // The speed per second that covers the gap in `duration` seconds.
  static float CalcMultiplier(float current, float target, float duration);
  static float CalcMultiplier(engine::Vector3 current, engine::Vector3 target, float duration);

  // Shuffles a copy of `array` (create_copy) or `array` itself; gives the result.
  template <class T>
  static std::vector<T> Shuffle(std::vector<T>& array, bool create_copy = true);

  // Fisher-Yates in place: for n from the length down to 2, swaps element
  // n-1 with one drawn from [0, n). Fewer than two elements draw nothing.
  template <class T>
  static void ShuffleThis(std::vector<T>& list);

  template <class T>
  static std::vector<T> CopyArray(const std::vector<T>& array) {
    return array;
  }

  // A copy of `array` with `element` appended.
  template <class T>
  static std::vector<T> CopyAndAddToEnd(const std::vector<T>& array, T element);
  // A copy of `array` with the record (width, height, scale) appended.
  static std::vector<ScreenResolution> CopyAndAddToEnd(const std::vector<ScreenResolution>& array, int width,
                                                       int height, int scale);

  // The value named by `value` (letter case ignored, see EnumTryParse), else
  // `defaultValue`. Never throws.
  template <NamedEnum E>
  static E ToEnum(std::string_view value, E defaultValue);

  // Adds the name of `value` to `set`.
  template <NamedEnum E>
  static void Add(std::set<std::string>& set, E value) {
    set.insert(EnumToString(value));
  }

  // "Length = <count>\n" then "<index>:\t<element>\n" for every element.
  template <std::ranges::input_range List>
  static std::string ConvertToString(const List& list);

  // A new default record; the asset path and the flag only matter in the editor.
  template <class T>
  static T CreateScriptableAsset(std::string_view /*path*/, bool /*askCreateAsset*/ = false) {
    return T{};
  }

  // Built programs never run inside the editor.
  static constexpr bool isEditor() { return false; }

  // Debug-only log lines follow the build type.
  static constexpr bool isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
  }

  // Runs `call`; an exception is logged with the prefix. True when it returned.
  template <class F>
  static bool Guarded(const std::string& prefix, F&& call) {
    try {
      call();
      return true;
    } catch (const std::exception& e) {
      LogException(e, prefix);
    } catch (...) {
      LogException(std::runtime_error("unknown exception"), prefix);
    }
    return false;
  }

  static engine::RuntimePlatform GetTargetPlatform() { return engine::Application::platform(); }

 private:
  template <class T>
  static std::string ElementText(const T& element);
};

template <class T>
std::vector<T> Utils::Shuffle(std::vector<T>& array, bool create_copy) {
  if (create_copy) {
    std::vector<T> copy = array;
    ShuffleThis(copy);
    return copy;
  }
  ShuffleThis(array);
  return array;
}

template <class T>
void Utils::ShuffleThis(std::vector<T>& list) {
  if (list.size() < 2) return;
  using std::swap;
  for (size_t n = list.size(); n > 1; --n) {
    const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
    swap(list[n - 1], list[pick]);
  }
}

template <class T>
std::vector<T> Utils::CopyAndAddToEnd(const std::vector<T>& array, T element) {
  std::vector<T> out = array;
  out.push_back(std::move(element));
  return out;
}

template <NamedEnum E>
E Utils::ToEnum(std::string_view value, E defaultValue) {
  E parsed = defaultValue;
  return EnumTryParse(value, parsed, true) ? parsed : defaultValue;
}

template <std::ranges::input_range List>
std::string Utils::ConvertToString(const List& list) {
  std::string body;
  size_t index = 0;
  for (const auto& element : list) {
    body += std::to_string(index++) + ":\t" + ElementText(element) + "\n";
  }
  return "Length = " + std::to_string(index) + "\n" + body;
}

template <class T>
std::string Utils::ElementText(const T& element) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(element));
  } else if constexpr (NamedEnum<T>) {
    return EnumToString(element);
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(element));
  } else {
    std::ostringstream out;
    out << element;
    return out.str();
  }
}

}  // namespace QEV
