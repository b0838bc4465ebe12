#pragma once
// Runs queued actions on the next frame, on the main thread. `Add` is the one
// entry of the libraries that other threads may call. `SavePrefs` asks for one
// save of the preference store on the next frame, however often it is called.
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/Delegate.h"
#include "foundation/core/AgentObject.h"

namespace QEV {

class NextFrameCall : public AgentObject<NextFrameCall> {
 public:
  // After the scenes' own components, so actions queued this frame wait.
  static constexpr int kExecutionOrder = 30000;

  NextFrameCall() { SetExecutionOrder(kExecutionOrder); }

  static void Add(engine::Action action);
  // Adds unless an equal action is already waiting.
  static void AddOneTimeCall(engine::Action action);
  static bool Contains(const engine::Action& action);
  static void SavePrefs();

 protected:
  void Update() override;

 private:
  // Ensures the agent; a failure is logged and the queue waits for one.
  static void EnsureAgent();
  // Appends under the lock; false for a null or (with `once`) a queued action.
  static bool Enqueue(engine::Action& action, bool once);
  static void SaveStore();
  static void RunQueued();

  static inline std::mutex mutex_;
  static inline std::vector<engine::Action> queue_ = [] {
    std::vector<engine::Action> v;
    v.reserve(8);
    return v;
  }();
  static inline std::vector<engine::Action> buffer_;  // main thread only
  static inline std::atomic<bool> pending_{false};
};

// A second name for the same queue.
class NextFrameDispatcher : public NextFrameCall {
 public:
  static void Enqueue(engine::Action action) { Add(std::move(action)); }
};

}  // namespace QEV
