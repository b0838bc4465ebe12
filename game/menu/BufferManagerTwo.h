#pragma once
// A process-wide store of named values: the main menu leaves the chosen mode
// here for the levels. Never saved; used through its statics only.
#include <any>
#include <map>
#include <string>
#include <type_traits>

#include "engine/objects/Component.h"
#include "foundation/utils/EnumNames.h"

namespace QEV {

class BufferManagerTwo : public engine::Component {
 public:
  enum class Vars : int { Scores = 0, HighScore = 1, Age = 2 };

  // The stored value (empty when there is none).
  static std::any GetVar(Vars key);
  static std::any GetVar(const std::string& key);
  // The value under the key when there is one and it is a T; else `fallback`
  // (T's default unless given), so a number read before anyone set it is 0.
  template <class T>
  static T GetVar(const std::string& key, T fallback = T{}) {
    auto it = Buffer().find(key);
    if (it == Buffer().end()) return fallback;
    if (const T* value = std::any_cast<T>(&it->second)) return *value;
    return fallback;
  }
  template <class T>
  static T GetVar(Vars key, T fallback = T{}) {
    return GetVar<T>(KeyName(key), std::move(fallback));
  }

  // Stores under the key, replacing an earlier value. Text literals are kept as strings.
  template <class T>
  static void SetVar(const std::string& key, T value) {
    if constexpr (std::is_convertible_v<T, const char*>)
      Buffer()[key] = std::string(value);
    else
      Buffer()[key] = std::move(value);
  }
  template <class T>
  static void SetVar(Vars key, T value) {
    SetVar<T>(KeyName(key), std::move(value));
  }

  static void RemoveVar(Vars key) { RemoveVar(KeyName(key)); }
  static void RemoveVar(const std::string& key) { Buffer().erase(key); }
  static void Clear() { Buffer().clear(); }

  // The key a value of Vars is stored under: its name.
  static std::string KeyName(Vars key);

 private:
  static std::map<std::string, std::any>& Buffer();
};

}  // namespace QEV

QEV_ENUM_NAMES(QEV::BufferManagerTwo::Vars, {QEV::BufferManagerTwo::Vars::Scores, "Scores"},
               {QEV::BufferManagerTwo::Vars::HighScore, "HighScore"}, {QEV::BufferManagerTwo::Vars::Age, "Age"});
