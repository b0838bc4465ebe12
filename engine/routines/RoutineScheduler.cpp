#include "engine/routines/RoutineScheduler.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Entry {
  uint32_t generation = 1;
  bool used = false;
  ObjectId owner;
  std::vector<EnumeratorPtr> stack;
  Yield wait;
  int startFrame = 0;
  double resumeAt = 0;
  bool running = false;
  bool stopped = false;
};

struct State {
  std::vector<Entry> entries = std::vector<Entry>(1);  // 0 is the null handle
  std::vector<uint32_t> free;
  // The routines in the order they were started, which is the order they
  // resume in: a wait on something started earlier sees it advanced first,
  // whichever slot each got. Entries of freed slots are dropped as met.
  std::vector<RoutineHandle> order;
  // Passes of Resume under way (one, unless a pass is run from inside one).
  int resuming = 0;
  // Live routines per owner, so that stopping an owner without any (every
  // component of an object that goes inactive) costs nothing.
  std::unordered_map<uint64_t, uint32_t> perOwner;
};

uint64_t OwnerKey(ObjectId owner) { return static_cast<uint64_t>(owner.index) << 32 | owner.generation; }

State& state() {
  static State s;
  return s;
}

void Free(uint32_t index) {
  State& s = state();
  Entry& e = s.entries[index];
  // Move the routines out first: their destructors may start or stop others.
  auto stack = std::move(e.stack);
  e.stack.clear();
  if (auto it = s.perOwner.find(OwnerKey(e.owner)); it != s.perOwner.end() && --it->second == 0) s.perOwner.erase(it);
  e.used = false;
  e.stopped = false;
  e.owner = {};
  ++e.generation;
  if (e.generation == 0) e.generation = 1;
  s.free.push_back(index);
  stack.clear();
}

bool Due(const Entry& e, RoutineScheduler::Phase phase) {
  using Kind = Yield::Kind;
  using Phase = RoutineScheduler::Phase;
  const Kind kind = e.wait.kind();
  if (kind == Kind::EndOfFrame) return phase == Phase::EndOfFrame;
  if (kind == Kind::FixedStep) return phase == Phase::FixedStep;
  if (phase != Phase::Update || Time::frameCount() <= e.startFrame) return false;
  switch (kind) {
    case Kind::NextFrame: return true;
    case Kind::Seconds: return Time::timeAsDouble() + Time::kTolerance >= e.resumeAt;
    case Kind::RealSeconds: return Time::unscaledTimeAsDouble() + Time::kTolerance >= e.resumeAt;
    case Kind::Until: {
      auto predicate = e.wait.predicate();  // the call may grow the table
      return !predicate || predicate();
    }
    default: return false;
  }
}

// Steps the routine until it waits or ends; nested routines start at once and
// their parent resumes as soon as they end.
void Advance(uint32_t index) {
  State& s = state();
  bool finished = false;
  s.entries[index].running = true;
  try {
    while (true) {
      Entry& e = s.entries[index];
      if (e.stopped) break;
      if (e.stack.empty()) {
        finished = true;
        break;
      }
      EnumeratorPtr top = e.stack.back();
      bool more = top->MoveNext();
      Entry& after = s.entries[index];  // the table may have grown meanwhile
      if (after.stopped) break;
      if (!more) {
        after.stack.pop_back();
        continue;
      }
      Yield y = top->Current();
      if (y.kind() == Yield::Kind::Nested) {
        after.stack.push_back(y.nested());
        continue;
      }
      after.wait = std::move(y);
      after.startFrame = Time::frameCount();
      if (after.wait.kind() == Yield::Kind::Seconds) after.resumeAt = Time::timeAsDouble() + after.wait.seconds();
      if (after.wait.kind() == Yield::Kind::RealSeconds)
        after.resumeAt = Time::unscaledTimeAsDouble() + after.wait.seconds();
      break;
    }
  } catch (const std::exception& ex) {
    Log::Exception(ex);
    finished = true;
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
    finished = true;
  }
  Entry& e = s.entries[index];
  e.running = false;
  if (finished || e.stopped) Free(index);
}

}  // namespace

RoutineHandle RoutineScheduler::Start(ObjectId owner, EnumeratorPtr routine) {
  if (!routine) return {};
  State& s = state();
  uint32_t index;
  if (!s.free.empty()) {
    index = s.free.back();
    s.free.pop_back();
  } else {
    index = static_cast<uint32_t>(s.entries.size());
    s.entries.emplace_back();
  }
  Entry& e = s.entries[index];
  e.used = true;
  e.owner = owner;
  ++s.perOwner[OwnerKey(owner)];
  e.stack.push_back(std::move(routine));
  RoutineHandle handle{index, e.generation};
  s.order.push_back(handle);
  Advance(index);
  return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
  State& s = state();
  if (!handle || handle.index >= s.entries.size()) return false;
  const Entry& e = s.entries[handle.index];
  return e.used && !e.stopped && e.generation == handle.generation;
}

namespace {
void StopEntry(uint32_t index) {
  Entry& e = state().entries[index];
  if (e.running) {
    e.stopped = true;  // freed when its current step returns
  } else {
    Free(index);
  }
}
}  // namespace

bool RoutineScheduler::Stop(ObjectId owner, RoutineHandle handle) {
  if (!IsRunning(handle) || !(state().entries[handle.index].owner == owner)) return false;
  StopEntry(handle.index);
  return true;
}

bool RoutineScheduler::Stop(ObjectId owner, const Enumerator* routine) {
  if (!routine) return false;
  State& s = state();
  for (uint32_t i = 1; i < s.entries.size(); ++i) {
    Entry& e = s.entries[i];
    if (!e.used || e.stopped || !(e.owner == owner) || e.stack.empty()) continue;
    if (e.stack.front().get() == routine) {
      StopEntry(i);
      return true;
    }
  }
  return false;
}

void RoutineScheduler::StopAll(ObjectId owner) {
  State& s = state();
  if (!s.perOwner.contains(OwnerKey(owner))) return;
  for (uint32_t i = 1; i < s.entries.size(); ++i) {
    Entry& e = s.entries[i];
    if (e.used && !e.stopped && e.owner == owner) StopEntry(i);
  }
}

int RoutineScheduler::RunningCount(ObjectId owner) {
  int count = 0;
  for (auto& e : state().entries)
    if (e.used && !e.stopped && e.owner == owner) ++count;
  return count;
}

void RoutineScheduler::Resume(Phase phase) {
  State& s = state();
  // Only the outermost pass tidies the list: a pass run from inside another
  // must leave the outer one's positions where they are.
  if (s.resuming == 0) std::erase_if(s.order, [](RoutineHandle h) { return !IsRunning(h); });
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } const depth(s.resuming);
  // Routines started during this pass are added at the end and wait for
  // the next one; the list is read by position, as it may grow meanwhile.
  const size_t count = s.order.size();
  for (size_t k = 0; k < count; ++k) {
    const RoutineHandle handle = s.order[k];
    if (!IsRunning(handle)) continue;
    const uint32_t i = handle.index;
    Entry& e = s.entries[i];
    if (e.running) continue;
    bool due = false;
    try {
      due = Due(e, phase);
    } catch (const std::exception& ex) {
      Log::Exception(ex);
      StopEntry(i);
      continue;
    }
    if (due) Advance(i);
  }
}

}  // namespace engine
