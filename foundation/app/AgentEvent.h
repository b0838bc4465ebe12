#pragma once
// The public face of an agent's static event: `+=` and `-=` go through the
// agent's own add and remove, which may first create or wake the agent.
#include <utility>

#include "engine/core/Delegate.h"

namespace QEV {

template <class Signature>
class AgentEvent;

template <class... Args>
class AgentEvent<void(Args...)> {
 public:
  using Listener = engine::Delegate<void(Args...)>;
  using AddFn = void (*)(Listener);
  using RemoveFn = void (*)(const Listener&);

  constexpr AgentEvent(AddFn add, RemoveFn remove) : add_(add), remove_(remove) {}

  void Add(Listener listener) const { add_(std::move(listener)); }
  void Remove(const Listener& listener) const { remove_(listener); }
  const AgentEvent& operator+=(Listener listener) const {
    Add(std::move(listener));
    return *this;
  }
  const AgentEvent& operator-=(const Listener& listener) const {
    Remove(listener);
    return *this;
  }

 private:
  AddFn add_;
  RemoveFn remove_;
};

}  // namespace QEV
