/*
 * Records event and screen calls in one process-wide list, so their relative order is kept. Both
 * kinds go through Record, which appends under the mutex that reading and clearing also take.
 */
#include "engine/analytics/HostedAnalytics.h"

#include <mutex>

#include "engine/core/Exception.h"

namespace engine::analytics {
namespace {

struct Recording {
  std::mutex mutex;
  std::vector<HostedCall> calls;
};

// Never destroyed: a sink may still send from another static's destructor.
Recording& State() {
  static Recording* state = new Recording();
  return *state;
}

// Takes the call by value so that its strings and parameters are moved into the list, not copied
// again under the lock.
void Record(HostedCall call) {
  Recording& state = State();
  std::lock_guard lock(state.mutex);
  state.calls.push_back(std::move(call));
}

}  // namespace

void HostedAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void HostedAnalytics::LogEvent(const std::string& name, std::vector<HostedParameter> parameters) {
  if (name.empty()) throw ArgumentException("HostedAnalytics: an event needs a name", "name");
  Record({HostedCall::Kind::Event, name, std::move(parameters), {}});
}

void HostedAnalytics::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
  if (screenName.empty()) throw ArgumentException("HostedAnalytics: a screen needs a name", "screenName");
  // A screen change carries no parameters. Its class is stored as given: only the screen name must
  // be non-empty.
  Record({HostedCall::Kind::Screen, screenName, {}, screenClass});
}

std::vector<HostedCall> HostedAnalytics::Recorded() {
  Recording& state = State();
  std::lock_guard lock(state.mutex);
  return state.calls;
}

void HostedAnalytics::ClearRecorded() {
  Recording& state = State();
  std::lock_guard lock(state.mutex);
  state.calls.clear();
}

}  // namespace engine::analytics
