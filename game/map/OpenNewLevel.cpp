/*
 * Runs each group as a small state machine with one routine at a time. A click first has the map's
 * list fold the open groups, then opens or folds its own; `Run` stops the old routine and pulse
 * before starting the next. `triger` picks the direction of a click, `canClick` gates it, and
 * `phase_` with `clickStart` tells the list which groups count as open.
 */
#include "game/map/OpenNewLevel.h"

#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/map/Pulse.h"

namespace QEV {
namespace {

const engine::Color kPressed{0.4f, 0.4f, 0.4f, 1};

// Makes the sub-button tappable or not and fades its image in or out.
void SetShown(const engine::Ref<engine::SceneObject>& subLevel, bool shown) {
  if (!subLevel) return;
  if (auto* button = subLevel->GetComponent<engine::Button>()) button->SetInteractable(shown);
  if (auto* image = subLevel->GetComponent<engine::Image>()) {
    engine::tween::Kill(image);
    engine::tween::Fade(*image, shown ? 1.0f : 0.0f, OpenNewLevel::step_seconds);
  }
}

}  // namespace

engine::Ref<ChackClick> ChackClick::instance;

void OpenNewLevel::ClickLevel() {
  if (!canClick) return;
  canClick = false;
  // A listed group that is open itself gets folded by this call too; a closed one is passed over,
  // as its `IsOpen` is false.
  if (ChackClick::instance) ChackClick::instance->CheckC();
  if (triger) {
    triger = false;
    Run(Phase::Opening);
    StylePressed();
  } else {
    // `CheckC` has usually begun the folding already.
    if (phase_ != Phase::Closing) Run(Phase::Closing);
    triger = true;
    StyleNormal();
  }
}

void OpenNewLevel::ClouseL() {
  canClick = false;
  Run(Phase::Closing);
  StyleNormal();
}

void OpenNewLevel::Run(Phase phase) {
  // Has to come before `phase_` is set, because it resets the phase to Idle.
  StopRoutine();
  phase_ = phase;
  if (phase == Phase::Opening)
    routine_ = StartRoutine(Opening());
  else
    routine_ = StartRoutine(Closing());
}

void OpenNewLevel::StopRoutine() {
  if (routine_) Component::StopRoutine(routine_);
  routine_ = {};
  phase_ = Phase::Idle;
  pulse_.Kill();
  if (levelOne) levelOne->transform().SetLocalScale(engine::Vector3::one());
}

engine::Routine OpenNewLevel::Opening() {
  SetShown(levelOne, true);
  co_await engine::WaitForSeconds{step_seconds};
  clickStart = true;
  SetShown(levelTwo, true);
  co_await engine::WaitForSeconds{step_seconds};
  SetShown(levelTree, true);
  co_await engine::WaitForSeconds{step_seconds};
  // Clicks count again after three steps, 1.05 s, while the phase stays Opening for the pulse
  // delay; a fold in that time stops this routine before the pulse starts at 2.3 s.
  canClick = true;
  co_await engine::WaitForSeconds{pulse_delay};
  if (levelOne) pulse_ = MapPulse::Start(levelOne->transform());
  phase_ = Phase::Idle;
}

engine::Routine OpenNewLevel::Closing() {
  SetShown(levelTree, false);
  co_await engine::WaitForSeconds{step_seconds};
  clickStart = false;
  SetShown(levelTwo, false);
  co_await engine::WaitForSeconds{step_seconds};
  SetShown(levelOne, false);
  co_await engine::WaitForSeconds{step_seconds};
  canClick = true;
  triger = true;
  phase_ = Phase::Idle;
}

void OpenNewLevel::StylePressed() {
  // Stopped first, or a running tween could overwrite the scale set below.
  engine::tween::Kill(&transform());
  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
  transform().SetLocalScale(engine::Vector3::one());
  if (auto* image = GetComponent<engine::Image>()) image->SetColor(kPressed);
}

void OpenNewLevel::StyleNormal() {
  transform().SetLocalScale(engine::Vector3::one());
  if (auto* image = GetComponent<engine::Image>()) image->SetColor(engine::Color::white());
}

void ChackClick::Awake() { instance = this; }

void ChackClick::OnDestroy() {
  // A newer instance that has taken over stays registered.
  if (instance.get() == this) instance.reset();
}

void ChackClick::CheckC() {
  // A copy, so a change to `level` during a fold leaves the loop intact.
  const std::vector<engine::Ref<OpenNewLevel>> groups = level;
  for (const auto& group : groups)
    if (group && group->IsOpen()) group->ClouseL();
}

}  // namespace QEV
