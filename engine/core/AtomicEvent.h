#pragma once
// A multicast event whose listener list any thread may change while the
// owner's thread fires it. The list is replaced whole on each change (copy on
// write); firing calls a snapshot outside the lock, so a listener may add or
// remove listeners, and one removed on another thread during a call may still
// get that call. Dead delegates are skipped and dropped. A throwing listener
// ends the call (callers guard it as a whole).
#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class... Args>
class AtomicEvent {
 public:
  using Listener = Delegate<void(Args...)>;

  void Add(const Listener& listener) {
    if (!listener) return;
    Change([&](List& list) { list.push_back(listener); });
  }
  // Removes the last listener equal to the given one.
  void Remove(const Listener& listener) {
    Change([&](List& list) {
      auto it = std::find(list.rbegin(), list.rend(), listener);
      if (it != list.rend()) list.erase(std::next(it).base());
    });
  }
  AtomicEvent& operator+=(const Listener& listener) {
    Add(listener);
    return *this;
  }
  AtomicEvent& operator-=(const Listener& listener) {
    Remove(listener);
    return *this;
  }

  void Invoke(Args... args) {
    const std::shared_ptr<const List> snapshot = Snapshot();
    if (std::any_of(snapshot->begin(), snapshot->end(), [](const Listener& l) { return !l.IsAlive(); }))
      Change([](List& list) { std::erase_if(list, [](const Listener& l) { return !l.IsAlive(); }); });
    for (const Listener& listener : *snapshot)
      if (listener.IsAlive()) listener(args...);
  }
  void operator()(Args... args) { Invoke(args...); }

  int Count() const { return static_cast<int>(Snapshot()->size()); }
  explicit operator bool() const { return !Snapshot()->empty(); }
  void Clear() {
    Change([](List& list) { list.clear(); });
  }

 private:
  using List = std::vector<Listener>;

  std::shared_ptr<const List> Snapshot() const {
    std::lock_guard lock(mutex_);
    return list_;
  }
  template <class F>
  void Change(F&& change) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*list_);
    change(*next);
    list_ = std::move(next);
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> list_ = std::make_shared<const List>();
};

}  // namespace engine
