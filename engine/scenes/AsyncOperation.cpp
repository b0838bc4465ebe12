/*
 * Settles an operation exactly once: listeners added earlier wait in `completed`, later ones are
 * called straight away.
 */
#include "engine/scenes/AsyncOperation.h"

#include "engine/core/Log.h"

namespace engine {

void AsyncOperation::OnComplete(Delegate<void(AsyncOperation*)> listener) {
  if (!done_) {
    completed += std::move(listener);
    return;
  }
  listener(this);
}

void AsyncOperation::Finish() {
  if (done_) return;
  progress_ = 1;
  // Set before the event is raised, so a listener added from inside a callback runs at once.
  done_ = true;
  try {
    completed.Invoke(this);
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
  completed.Clear();
}

}  // namespace engine
