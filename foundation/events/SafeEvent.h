#pragma once
// The listener list that every library uses for its events: a listener that
// throws is logged and dropped, and neither stops the others nor stays.
//
// Listeners are comparable delegates, so an equal listener is never listed
// twice and removal works by value. A delegate whose engine object was
// destroyed counts as a null listener: it is dropped, never called.
//
// C++ has no null event: an event is a member that always exists, so "a null
// event is replaced by a new one" has no counterpart and `+=` simply adds.
//
// Main thread only. The event must outlive its own Invoke (InvokeAndClear
// does not touch the event once its listeners run).
#include <exception>
#include <iterator>
#include <list>
#include <type_traits>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "foundation/utils/Utils.h"

namespace QEV {

namespace detail {
template <class>
inline constexpr bool kNotASignature = false;
}

template <class T>
class SafeEvent {
  static_assert(detail::kNotASignature<T>, "SafeEvent<T> needs a function signature such as void(int)");
};

template <class R, class... Args>
class SafeEvent<R(Args...)> {
 public:
  using Listener = engine::Delegate<R(Args...)>;

  SafeEvent() = default;
  // Copies take the live listeners; a walk in progress stays with the original.
  SafeEvent(const SafeEvent& other) { AppendFrom(other); }
  SafeEvent& operator=(const SafeEvent& other) {
    if (this != &other) {
      Clear();
      AppendFrom(other);
    }
    return *this;
  }
  ~SafeEvent() = default;

  // Appends the listener unless an equal one is listed; null or dead ones are ignored.
  void Add(Listener listener) {
    if (!listener.IsAlive()) return;
    DropDead();
    for (const Node& node : nodes_)
      if (!node.removed && node.listener == listener) return;
    nodes_.push_back(Node{std::move(listener), false});
  }
  // Removes the first equal listener.
  void Remove(const Listener& listener) {
    if (listener.IsNull()) return;
    DropDead();
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
      if (!it->removed && it->listener == listener) {
        Drop(it);
        return;
      }
    }
  }
  SafeEvent& operator+=(Listener listener) {
    Add(std::move(listener));
    return *this;
  }
  SafeEvent& operator-=(const Listener& listener) {
    Remove(listener);
    return *this;
  }

  // The listeners that a call would reach (dead ones do not count).
  int Count() const {
    int count = 0;
    for (const Node& node : nodes_)
      if (Callable(node)) ++count;
    return count;
  }
  explicit operator bool() const {
    for (const Node& node : nodes_)
      if (Callable(node)) return true;
    return false;
  }
  void Clear() {
    if (walks_ == 0) {
      nodes_.clear();
    } else {
      for (Node& node : nodes_) node.removed = true;
    }
  }

  // Calls the listeners in order. Listeners may add, remove or invoke during
  // the call: removed ones are not reached, added ones are reached in this
  // pass. A listener that throws is logged and removed.
  void Invoke(Args... args) {
    Walk walk(*this);
    // Nodes are only unlinked once the outermost walk ends, so this iterator
    // stays valid whatever the listeners do to the list.
    for (auto it = nodes_.begin(); it != nodes_.end(); ++it) {
      if (it->removed) continue;
      if (!it->listener.IsAlive()) {
        it->removed = true;
        continue;
      }
      try {
        it->listener(args...);
      } catch (const std::exception& e) {
        it->removed = true;
        Utils::LogException(e, "SafeEvent");
      } catch (...) {
        it->removed = true;
        engine::Log::Error("SafeEvent remove with TargetInvocationException: unknown exception");
      }
    }
  }

  // Calls every listener listed now once and leaves the event empty of them.
  // Listeners added during the pass stay for next time and are not called now.
  void InvokeAndClear(Args... args) {
    if (nodes_.empty()) return;
    std::vector<Listener> detached;
    for (const Node& node : nodes_)
      if (!node.removed) detached.push_back(node.listener);
    Clear();
    for (const Listener& listener : detached) {
      if (!listener.IsAlive()) continue;
      try {
        listener(args...);
      } catch (const std::exception& e) {
        Utils::LogException(e, "SafeEvent");
      } catch (...) {
        engine::Log::Error("SafeEvent TargetInvocationException: unknown exception");
      }
    }
  }

 private:
  struct Node {
    Listener listener;
    bool removed = false;
  };
  using Nodes = std::list<Node>;

  // Counts nested walks; the outermost one unlinks the nodes marked removed.
  class Walk {
   public:
    explicit Walk(SafeEvent& event) : event_(event) { ++event_.walks_; }
    ~Walk() {
      if (--event_.walks_ == 0) event_.nodes_.remove_if([](const Node& node) { return node.removed; });
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

   private:
    SafeEvent& event_;
  };

  static bool Callable(const Node& node) { return !node.removed && node.listener.IsAlive(); }

  void Drop(typename Nodes::iterator it) {
    if (walks_ == 0) {
      nodes_.erase(it);
    } else {
      it->removed = true;
    }
  }

  // A dead delegate keeps the address of its destroyed object, which a new
  // object may reuse; dropping dead ones first keeps them from matching.
  void DropDead() {
    for (auto it = nodes_.begin(); it != nodes_.end();) {
      auto next = std::next(it);
      if (!it->removed && !it->listener.IsAlive()) Drop(it);
      it = next;
    }
  }

  void AppendFrom(const SafeEvent& other) {
    for (const Node& node : other.nodes_)
      if (Callable(node)) Add(node.listener);
  }

  Nodes nodes_;
  int walks_ = 0;
};

}  // namespace QEV
