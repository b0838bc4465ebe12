/*
 * Replays queued pointer operations frame by frame: the static calls only append to a queue, and
 * Apply, run at the frame's start, uses up as much of it as belongs to one frame, sets the state
 * the queries read and then calls the listeners.
 */
#include "engine/input/Pointer.h"

#include <deque>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/objects/World.h"

namespace engine {
namespace {

enum class Op { Press, Move, Release, Wait };

struct State {
  std::deque<std::pair<Op, Vector2>> queued;
  bool held = false, pressed = false, released = false;
  Vector2 position, pressPosition;
  std::map<int, std::function<void()>> listeners;
  int nextListener = 1;
  bool hooked = false;
};

State& state() {
  static State s;
  return s;
}

// At the frame's start: last frame's edges end, the queued moves begin.
void Apply() {
  State& s = state();
  s.pressed = s.released = false;
  while (!s.queued.empty()) {
    auto [op, point] = s.queued.front();
    // The press stays in the queue for the next Apply, so two queued taps give two separate
    // clicks.
    if (op == Op::Press && s.released) break;  // the next press is the next frame's
    s.queued.pop_front();
    // The marker is already removed, so each one holds back what follows by a single frame.
    if (op == Op::Wait) break;
    switch (op) {
      case Op::Press:
        s.position = point;
        if (!s.held) {
          s.held = s.pressed = true;
          s.pressPosition = point;
        }
        break;
      case Op::Move:
        s.position = point;
        break;
      case Op::Release:
        if (s.held) {
          s.held = false;
          s.released = true;
        }
        break;
      case Op::Wait:
        break;
    }
  }
  // Calling copies lets a listener add or remove listeners; one removed during this loop may still
  // run this frame. Ids only grow, so the map's order is the order of adding.
  std::vector<std::function<void()>> listeners;
  for (auto& [id, fn] : s.listeners) listeners.push_back(fn);
  for (auto& fn : listeners) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

void Hook() {
  State& s = state();
  if (s.hooked) return;
  s.hooked = true;
  World::AddHook(World::Hook::FrameStart, &Apply);
}

void Queue(Op op, Vector2 point) {
  Hook();
  state().queued.emplace_back(op, point);
}

}  // namespace

bool Pointer::pressedThisFrame() { return state().pressed; }
bool Pointer::held() { return state().held; }
bool Pointer::releasedThisFrame() { return state().released; }
Vector2 Pointer::position() { return state().position; }
Vector2 Pointer::pressPosition() { return state().pressPosition; }
// The released part covers a tap, where held is already false by the time anyone asks.
int Pointer::touchCount() { return state().held || state().released ? 1 : 0; }

std::optional<Vector2> Pointer::queuedPress() {
  // Follows the queue as Apply would, without changing anything, to tell a real press from one
  // that only moves a held pointer.
  bool held = state().held;
  for (const auto& [op, point] : state().queued) {
    if (op == Op::Press && !held) return point;
    if (op == Op::Press) continue;  // a move while held
    if (op == Op::Release) held = false;
  }
  return std::nullopt;
}

void Pointer::Press(Vector2 screenPoint) { Queue(Op::Press, screenPoint); }
void Pointer::Move(Vector2 screenPoint) { Queue(Op::Move, screenPoint); }
// The point is only a filler: Apply ignores it, and the release happens wherever the pointer then
// is.
void Pointer::Release() { Queue(Op::Release, state().position); }

void Pointer::Tap(Vector2 screenPoint) {
  Press(screenPoint);
  Release();
}

void Pointer::WaitFrame() { Queue(Op::Wait, {}); }

void Pointer::Drag(Vector2 from, Vector2 to, int frames) {
  Press(from);
  for (int i = 1; i <= frames; ++i) {
    WaitFrame();
    // With 4 frames from x 0 to 100 the moves go to 25, 50, 75 and 100. With 0 frames there is no
    // move, and the release comes at the starting point.
    Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
  }
  WaitFrame();
  Release();
}

int Pointer::AddFrameListener(std::function<void()> fn) {
  Hook();
  State& s = state();
  const int id = s.nextListener++;
  s.listeners.emplace(id, std::move(fn));
  return id;
}

void Pointer::RemoveFrameListener(int id) { state().listeners.erase(id); }

}  // namespace engine
