/*
 * Detects a turn by comparing a fresh screen reading with the stored `landscape` value on each
 * enabled frame, then calls the listener list. Adding a listener enables the agent, and removal
 * disables it once the list has no live listener.
 */
#include "foundation/app/OrientationMonitor.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace QEV {

void OrientationMonitor::AddChanged(engine::Action listener) {
  using engine::Screen;
  const bool toLandscape = Screen::autorotateToLandscapeLeft() || Screen::autorotateToLandscapeRight();
  const bool toPortrait = Screen::autorotateToPortrait() || Screen::autorotateToPortraitUpsideDown();
  // Both classes must be allowed: LandscapeLeft with Portrait passes, while the two landscapes
  // alone return here and the listener is not kept.
  if (!toLandscape || !toPortrait) return;
  CheckAgent();
  agent->SetEnabled(true);
  changed += std::move(listener);
}

void OrientationMonitor::RemoveChanged(const engine::Action& listener) {
  changed -= listener;
  if (!changed && agent) agent->SetEnabled(false);
}

bool OrientationMonitor::IsLandscape() {
  CheckAgent();
  return agent->landscape;
}

bool OrientationMonitor::CheckLandscapeOrientation() {
  const engine::ScreenOrientation o = engine::Screen::orientation();
  return o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
}

void OrientationMonitor::Awake() {
  AgentObject<OrientationMonitor>::Awake();
  if (isAgent()) landscape = CheckLandscapeOrientation();
}

void OrientationMonitor::Update() {
  if (!changed) return;
  const bool now = CheckLandscapeOrientation();
  if (now == landscape) return;
  // Stored before the listeners run, so IsLandscape already gives them the new class.
  landscape = now;
  engine::Log::Error("Changed");
  changed.Invoke();
}

}  // namespace QEV
