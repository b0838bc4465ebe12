/*
 * Watches flags shared with the car, the road and the timer, slides the progress panel to match
 * them, and ends the game once. An arrival reaches EndGame through the check in Update, a finished
 * countdown through the OnTimerEnd event, subscribed from Start to OnDestroy. The lane handlers
 * only change the car's static target lane; the car follows in its own Update.
 */
#include "game/minigames/trip/ButtonController.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/trip/Pump.h"
#include "game/minigames/trip/RoadCreator.h"
#include "game/minigames/trip/Timer.h"

namespace QEV::Trip {

namespace {

engine::SceneObject* FindTagged(engine::Transform& transform, const std::string& tag) {
  if (transform.gameObject().CompareTag(tag)) return &transform.gameObject();
  for (int i = 0; i < transform.childCount(); ++i)
    if (engine::SceneObject* found = FindTagged(*transform.GetChild(i), tag)) return found;
  return nullptr;
}

}  // namespace

CarController* ButtonController::FindCar() {
  // The search stops at the first tagged object, so the result is also null when that object has
  // no CarController.
  for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (engine::SceneObject* car = FindTagged(root->transform(), CarController::kTag))
      return car->GetComponent<CarController>();
  return nullptr;
}

void ButtonController::Awake() {
  isButtonActive = true;
  isPause = false;
}

void ButtonController::Start() {
  car = FindCar();
  if (!car) engine::Log::Error("ButtonController: no object tagged \"Car\" with a CarController");
  if (resultPanel) resultPanel->gameObject().SetActive(true);
  isButtonActive = true;
  Timer::OnTimerEnd.Add({this, &ButtonController::EndGame});
  isPause = false;
}

// The event is static and outlives this component, so the handler has to leave with it.
void ButtonController::OnDestroy() { Timer::OnTimerEnd.Remove({this, &ButtonController::EndGame}); }

void ButtonController::Update() {
  if (CarController::isCrash)
    PumpHide();
  else if (!isPause)
    PumpShow();
  if (RoadCreator::isWin && !isBreak) EndGame();
}

// panelTarget_ begins at the shown place, so no slide runs before the first flat tyre.
void ButtonController::SlidePanel(engine::Vector2 to) {
  // One slide for each change of place, not a new one every frame.
  if (!panelLangth || to == panelTarget_) return;
  panelTarget_ = to;
  engine::tween::Kill(panelLangth.get());
  engine::tween::AnchorPos(*panelLangth, to, animSpeed).SetIgnoreTimeScale();
}

void ButtonController::PumpHide() { SlidePanel(kPanelHidden); }
void ButtonController::PumpShow() { SlidePanel(kPanelShown); }

void ButtonController::BtnUpMove() {
  if (Pump::isActive || !isButtonActive) return;
  CarController::MoveUp();
}

void ButtonController::BtnDownMove() {
  if (Pump::isActive || !isButtonActive) return;
  CarController::MoveDown();
}

void ButtonController::EndGame() {
  if (isBreak) return;
  car = FindCar();
  isPause = true;
  if (resultPanel)
    resultPanel->ShowPanel(GetStarsCount());
  else
    engine::Log::Error("ButtonController: no result panel to show");
  if (car) car->EndGame();
  isBreak = true;
}

int ButtonController::GetStarsCount() const {
  if (!car) return 1;
  return StarsForDistanceLeft(car->distance - car->transform().position().x);
}

// A car past its goal has a negative distance left and still gets 5. With the goal at 200, a car
// at 140 has 60 left and gets 3.
int ButtonController::StarsForDistanceLeft(float left) {
  if (left <= 30) return 5;
  if (left <= 50) return 4;
  if (left <= 70) return 3;
  if (left <= 100) return 2;
  return 1;
}

}  // namespace QEV::Trip
