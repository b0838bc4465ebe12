#pragma once
// A plain multicast event. Firing walks a snapshot, so listeners may add or
// remove listeners meanwhile; dead delegates are skipped and dropped. A
// throwing listener ends the call (callers guard it as a whole).
#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = Delegate<void(Args...)>;

  void Add(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  // Removes the last listener equal to the given one.
  void Remove(const Listener& listener) {
    auto it = std::find(listeners_.rbegin(), listeners_.rend(), listener);
    if (it != listeners_.rend()) listeners_.erase(std::next(it).base());
  }
  Event& operator+=(Listener listener) {
    Add(std::move(listener));
    return *this;
  }
  Event& operator-=(const Listener& listener) {
    Remove(listener);
    return *this;
  }

  void Invoke(Args... args) {
    std::erase_if(listeners_, [](const Listener& l) { return !l.IsAlive(); });
    auto snapshot = listeners_;
    for (auto& listener : snapshot) listener(args...);
  }
  void operator()(Args... args) { Invoke(args...); }

  int Count() const { return static_cast<int>(listeners_.size()); }
  explicit operator bool() const { return !listeners_.empty(); }
  void Clear() { listeners_.clear(); }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
