#pragma once
// Frame-stepped routines. Anything the runner can step is an `Enumerator`:
// move to the next step, the current wait, reset. C++20 coroutines (`Routine`)
// are one kind; hand-written waitables are another. A routine waits on a
// `Yield`: the next frame, scaled or real seconds, a fixed step, the end of the
// frame, a predicate, or a nested enumerator that runs to its end first.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Enumerator;
using EnumeratorPtr = std::shared_ptr<Enumerator>;

struct NextFrame {};
struct WaitForSeconds {
  float seconds = 0;
};
struct WaitForSecondsRealtime {
  float seconds = 0;
};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

class Routine;

// What a routine waits on before its next step.
class Yield {
 public:
  enum class Kind { NextFrame, Seconds, RealSeconds, FixedStep, EndOfFrame, Until, Nested };

  Yield() = default;
  Yield(NextFrame) {}
  Yield(std::nullptr_t) {}
  Yield(WaitForSeconds w) : kind_(Kind::Seconds), seconds_(w.seconds) {}
  Yield(WaitForSecondsRealtime w) : kind_(Kind::RealSeconds), seconds_(w.seconds) {}
  Yield(WaitForFixedUpdate) : kind_(Kind::FixedStep) {}
  Yield(WaitForEndOfFrame) : kind_(Kind::EndOfFrame) {}
  Yield(WaitUntil w) : kind_(Kind::Until), predicate_(std::move(w.predicate)) {}
  Yield(WaitWhile w) : kind_(Kind::Until) {
    auto p = std::move(w.predicate);
    predicate_ = [p] { return !p(); };
  }
  Yield(EnumeratorPtr nested) : kind_(nested ? Kind::Nested : Kind::NextFrame), nested_(std::move(nested)) {}
  template <class E>
    requires std::is_base_of_v<Enumerator, E>
  Yield(std::shared_ptr<E> nested) : Yield(EnumeratorPtr(std::move(nested))) {}
  Yield(Routine&& routine);

  Kind kind() const { return kind_; }
  float seconds() const { return seconds_; }
  const std::function<bool()>& predicate() const { return predicate_; }
  const EnumeratorPtr& nested() const { return nested_; }

 private:
  Kind kind_ = Kind::NextFrame;
  float seconds_ = 0;
  std::function<bool()> predicate_;
  EnumeratorPtr nested_;
};

class Enumerator {
 public:
  virtual ~Enumerator() = default;
  // Advances one step; false when finished.
  virtual bool MoveNext() = 0;
  // The wait after the last step.
  virtual Yield Current() const { return {}; }
  // Back to the start. Routines that cannot restart throw.
  virtual void Reset();
};

// A C++20 coroutine as an enumerator. It does not run until stepped; the
// runner steps it at once when it is started.
class Routine final : public Enumerator {
 public:
  struct promise_type {
    Yield current;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
      promise_type* promise;
      Yield yield;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) noexcept { promise->current = std::move(yield); }
      void await_resume() const noexcept {}
    };
    template <class W>
    Awaiter await_transform(W&& wait) {
      return Awaiter{this, Yield(std::forward<W>(wait))};
    }
    Awaiter yield_value(Yield y) { return Awaiter{this, std::move(y)}; }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() override { Destroy(); }

  bool MoveNext() override;
  Yield Current() const override;
  bool done() const { return !handle_ || handle_.done(); }

  // Moves the coroutine into a shared enumerator for the runner.
  EnumeratorPtr Share() && { return std::make_shared<Routine>(std::move(*this)); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

inline Yield::Yield(Routine&& routine) : Yield(std::move(routine).Share()) {}

// A started routine, as a checked handle: stale handles are ignored.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
