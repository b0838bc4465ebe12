#pragma once
// An operation that completes over several frames (scene loads and unloads).
// A routine can wait on it: `co_await operation` resumes once it is done.
#include <memory>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"

namespace engine {

class AsyncOperation : public Enumerator {
 public:
  // 0 to 1. Scene loads stop at 0.9 until they may activate.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // When false, a scene load waits at 0.9 before activating.
  bool allowSceneActivation = true;
  // Raised once, when the operation is done (also for late listeners: Add
  // after completion calls at once through OnComplete).
  Event<AsyncOperation*> completed;
  void OnComplete(Delegate<void(AsyncOperation*)> listener);

  bool MoveNext() override { return !done_; }

  // Engine internals.
  void SetProgress(float p) { progress_ = p; }
  void Finish();

 private:
  float progress_ = 0;
  bool done_ = false;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
