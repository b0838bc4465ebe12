/*
 * Keeps custom events in one process-wide list behind a mutex. Sending appends to it; reading and
 * clearing take the same lock, so each sees whole events.
 */
#include "engine/analytics/AnalyticsService.h"

#include <mutex>

#include "engine/core/Exception.h"

namespace engine::analytics {
namespace {

struct Recording {
  std::mutex mutex;
  std::vector<CustomEventRecord> events;
};

// Never destroyed: a sink may still send from another static's destructor.
Recording& State() {
  static Recording* state = new Recording();
  return *state;
}

}  // namespace

void AnalyticsService::CustomEvent(const std::string& name) { CustomEvent(name, {}); }

void AnalyticsService::CustomEvent(const std::string& name, FieldMap fields) {
  // Checked before the lock is taken, so a refused event leaves the list as it was.
  if (name.empty()) throw ArgumentException("AnalyticsService: a custom event needs a name", "name");
  Recording& state = State();
  std::lock_guard lock(state.mutex);
  state.events.push_back({name, std::move(fields)});
}

std::vector<CustomEventRecord> AnalyticsService::Recorded() {
  Recording& state = State();
  std::lock_guard lock(state.mutex);
  // The copy is made before the lock is released, so later events don't change what the caller
  // holds.
  return state.events;
}

void AnalyticsService::ClearRecorded() {
  Recording& state = State();
  std::lock_guard lock(state.mutex);
  state.events.clear();
}

}  // namespace engine::analytics
