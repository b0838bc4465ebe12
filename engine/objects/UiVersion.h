#pragma once
// A count of the changes that move, fade or re-order the UI without changing
// which components run: rectangle layout, sibling order, canvas sorting and
// mode, canvas groups, masks. Together with ComponentOrder's count (objects
// and components added, enabled, (de)activated, re-parented, destroyed) it
// tells the drawing order the UI keeps between frames (UiDrawList, in
// engine/ui/UiDrawOrder.h) when to build itself again.
#include <cstdint>
#include <cstring>

namespace engine {

class UiVersion {
 public:
  UiVersion() = delete;
  static uint64_t current() { return count_; }
  static void Bump() { ++count_; }
  // Sets a field of the UI's layout or settings, counting a change only
  // when its value does change: setters called each frame with the same
  // value keep what the UI has built.
  template <class T>
  static void Set(T& field, T value) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
    field = value;
    Bump();
  }

 private:
  static inline uint64_t count_ = 1;
};

}  // namespace engine
