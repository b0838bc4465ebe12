#include "foundation/core/NextFrameCall.h"

#include "engine/core/Exception.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Startup.h"
#include "foundation/utils/Utils.h"

namespace QEV {

void NextFrameCall::EnsureAgent() {
  try {
    if (HasAgent()) return;
    // Making the agent touches the scene graph, which only the main thread may.
    if (!engine::Application::IsMainThread())
      throw engine::InvalidOperationException("the agent can only be created on the main thread");
    CheckAgent();
  } catch (const std::exception& e) {
    Utils::LogException(e, "NextFrameCall");  // the action waits for an agent
  }
}

bool NextFrameCall::Enqueue(engine::Action& action, bool once) {
  if (!action) {
    engine::Log::Error("NextFrameCall Add empty Action");
    return false;
  }
  if (once)
    for (auto& queued : queue_)
      if (queued == action) return false;
  queue_.push_back(std::move(action));
  pending_.store(true, std::memory_order_release);
  return true;
}

void NextFrameCall::Add(engine::Action action) {
  bool queued;
  {
    std::lock_guard lock(mutex_);
    queued = Enqueue(action, false);
  }
  if (queued) EnsureAgent();
}

void NextFrameCall::AddOneTimeCall(engine::Action action) {
  std::lock_guard lock(mutex_);
  if (Enqueue(action, true)) EnsureAgent();
}

bool NextFrameCall::Contains(const engine::Action& action) {
  std::lock_guard lock(mutex_);
  for (auto& queued : queue_)
    if (queued == action) return true;
  return false;
}

void NextFrameCall::SaveStore() { engine::Prefs::Save(); }

void NextFrameCall::SavePrefs() { AddOneTimeCall(engine::Action(&NextFrameCall::SaveStore)); }

void NextFrameCall::Update() {
  if (isAgent()) RunQueued();
}

void NextFrameCall::RunQueued() {
  if (!pending_.load(std::memory_order_acquire)) return;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return;
    buffer_.insert(buffer_.end(), queue_.begin(), queue_.end());
    queue_.clear();
    pending_.store(false, std::memory_order_release);
  }
  // Outside the lock: actions may queue more, which run next frame.
  for (size_t i = 0; i < buffer_.size(); ++i) {
    try {
      buffer_[i]();  // a delegate of a destroyed object does nothing
    } catch (const std::exception& e) {
      Utils::LogException(e, "NextFramecall");
    } catch (...) {
      engine::Log::Error("NextFramecall an action failed with an unknown exception");
    }
  }
  buffer_.clear();
}

// The agent exists from start-up, so actions queued from other threads before
// any main-thread call still find it.
OLLOP_STARTUP(engine::StartupPhase::BeforeSceneLoad, "NextFrameCall", [] { NextFrameCall::CheckAgent(); });

}  // namespace QEV
