#include "engine/platform/LogMessages.h"

#include <deque>
#include <map>
#include <mutex>

#include "engine/objects/World.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

struct State {
  std::mutex mutex;  // guards `queued`
  std::deque<LogEntry> queued;
  std::map<int, LogMessages::Handler> handlers;  // main thread only
  int nextId = 1;
  bool hooked = false;
};

// Never destroyed: threads may still log while statics are torn down.
State& state() {
  static State* s = new State;
  return *s;
}

void Deliver(const LogEntry& entry) {
  std::vector<LogMessages::Handler> handlers;
  for (auto& [id, handler] : state().handlers) handlers.push_back(handler);
  for (auto& handler : handlers) {
    // A handler that throws must not break the writer, nor may it log (it
    // would call itself again).
    try {
      handler(entry.message, entry.stackTrace, entry.type);
    } catch (...) {
    }
  }
}

void OnEntry(const LogEntry& entry) {
  if (Application::IsMainThread()) {
    LogMessages::DeliverQueued();
    Deliver(entry);
    return;
  }
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.queued.push_back(entry);
}

}  // namespace

int LogMessages::Add(Handler handler) {
  State& s = state();
  if (!s.hooked) {
    s.hooked = true;
    Log::AddListener(&OnEntry);
    World::AddHook(World::Hook::FrameStart, &LogMessages::DeliverQueued);
  }
  const int id = s.nextId++;
  s.handlers.emplace(id, std::move(handler));
  return id;
}

void LogMessages::Remove(int id) { state().handlers.erase(id); }

void LogMessages::DeliverQueued() {
  State& s = state();
  std::deque<LogEntry> due;
  {
    std::lock_guard lock(s.mutex);
    due.swap(s.queued);
  }
  for (const LogEntry& entry : due) Deliver(entry);
}

}  // namespace engine
