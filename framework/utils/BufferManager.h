#pragma once
// A process-wide store of values by key. Keys are text, whole numbers or the
// address of an object (its identity); values are of any type, and a read
// as another type gives the default. The table exists only while it holds
// something. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

namespace QEV {

class BufferManager {
 public:
  BufferManager() = delete;

  // Text and numbers by value, objects by address.
  class Key {
   public:
    Key(std::string text) : value_(std::move(text)) {}
    Key(const char* text) : value_(std::string(text ? text : "")) {}
    template <class N>
    requires std::is_integral_v<N> Key(N number) : value_(static_cast<int64_t>(number)) {}
    Key(const void* object) : value_(object) {}
    bool operator==(const Key&) const = default;

    struct Hash {
      size_t operator()(const Key& key) const { return std::hash<Value>{}(key.value_); }
    };

   private:
    using Value = std::variant<std::string, int64_t, const void*>;
    Value value_;
  };

  static void SetVar(const Key& key, std::any value);
  template <class T>
  static T GetVar(const Key& key, T defVar = T{}) {
    const std::any* value = Find(key);
    if (!value) return defVar;
    if (const T* typed = std::any_cast<T>(value)) return *typed;
    return defVar;
  }
  static void RemoveVar(const Key& key);

  // Keys held; 0 when the table does not exist.
  static size_t Count();
  static bool HasBuffer() { return static_cast<bool>(buffer); }

 private:
  static const std::any* Find(const Key& key);

  static inline std::unique_ptr<std::unordered_map<Key, std::any, Key::Hash>> buffer;
};

}  // namespace QEV
