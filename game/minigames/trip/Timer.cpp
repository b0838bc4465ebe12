/*
 * Counts the level time down, draws it on a dial and raises OnTimerEnd once. The routine and
 * Update both watch for the end, and isEnd lets only the first of them through.
 */
#include "game/minigames/trip/Timer.h"

#include "engine/core/Time.h"
#include "game/minigames/trip/CarController.h"
#include "game/minigames/trip/RoadCreator.h"

namespace QEV::Trip {

void Timer::Awake() {
  // A level loaded again in the same process starts a fresh countdown.
  isEnd = false;
  timer = kLevelTime;
  i = 0;
}

void Timer::Start() {
  timer = kLevelTime;
  StartRoutine(RadialProgress());
}

engine::Routine Timer::RadialProgress() {
  rate = 1 / timer;
  i = 0;
  // i runs from 0 to 1 over the countdown; a bonus sets it back to 0 with a new rate.
  while (i <= 1 + kHalfFrame * engine::Time::deltaTime() * rate) {
    const float delta = engine::Time::deltaTime();
    timer -= delta;
    i += delta * rate;
    if (fillinTimer) fillinTimer->SetFillAmount(i);
    // A quarter of the time gives -90 degrees, a clockwise turn.
    if (arrow) arrow->SetLocalEulerAngles({0, 0, -360 * i});
    co_await engine::NextFrame{};
  }
  RaiseEnd();
}

void Timer::Update() {
  if (!RoadCreator::isWin && fillingPanel) fillingPanel->SetFillAmount(CarController::curDistance);
  if (timer <= kHalfFrame * engine::Time::deltaTime()) RaiseEnd();
}

void Timer::RaiseEnd() {
  if (isEnd) return;
  isEnd = true;
  OnTimerEnd.Invoke();
}

}  // namespace QEV::Trip
