/*
 * Turns injected key events into per-frame key state: Queue collects them, and Apply, hooked to
 * the frame's start, works them into the three sets that the queries read. Mouse and touch queries
 * pass straight through to Pointer.
 */
#include "engine/input/Input.h"

#include <set>
#include <utility>
#include <vector>

#include "engine/input/Pointer.h"
#include "engine/objects/World.h"

namespace engine {
namespace {

struct State {
  std::vector<std::pair<KeyCode, bool>> queued;  // key, pressed
  std::set<KeyCode> held;
  std::set<KeyCode> down;
  std::set<KeyCode> up;
  bool hooked = false;
};

State& state() {
  static State s;
  return s;
}

// At the frame's start: last frame's edges end, the queued ones begin.
void Apply() {
  State& s = state();
  s.down.clear();
  s.up.clear();
  auto queued = std::move(s.queued);
  s.queued.clear();
  // Order matters: a press and a release queued together leave the key in both down and up but not
  // in held.
  for (auto [key, pressed] : queued) {
    if (pressed) {
      // Only a real change makes an edge, so repeated presses of a held key do not report it down
      // again.
      if (s.held.insert(key).second) s.down.insert(key);
    } else if (s.held.erase(key) > 0) {
      s.up.insert(key);
    }
  }
}

void Queue(KeyCode key, bool pressed) {
  State& s = state();
  // The hook is added with the first injected key; until then the sets are simply empty.
  if (!s.hooked) {
    s.hooked = true;
    World::AddHook(World::Hook::FrameStart, &Apply);
  }
  s.queued.emplace_back(key, pressed);
}

}  // namespace

bool Input::GetKeyDown(KeyCode key) { return state().down.contains(key); }
bool Input::GetKey(KeyCode key) { return state().held.contains(key); }
bool Input::GetKeyUp(KeyCode key) { return state().up.contains(key); }

void Input::InjectKeyDown(KeyCode key) { Queue(key, true); }
void Input::InjectKeyUp(KeyCode key) { Queue(key, false); }

bool Input::GetMouseButtonDown(int button) { return button == 0 && Pointer::pressedThisFrame(); }
bool Input::GetMouseButton(int button) { return button == 0 && Pointer::held(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Pointer::releasedThisFrame(); }
Vector3 Input::mousePosition() { return Pointer::position(); }
int Input::touchCount() { return Pointer::touchCount(); }

}  // namespace engine
