/*
 * Opens and closes a dialogue by scaling it. ShowPannel is the entry: it records the new state,
 * starts the tap lock, stops a running tween and hands over to TweenAnimation or NoTweenAction.
 * Both switch the objects through ActivatePanelObjects and use JoinViews and LeaveViews for the
 * ordered views, which report back through OnVisibilityChanged.
 */
#include "framework/ui/DialoguePanel.h"

#include <memory>

#include "engine/core/Time.h"
#include "foundation/utils/Utils.h"
#include "foundation/views/OrderedViewsManager.h"
#include "framework/ui/components/DoSmoothInstruction.h"

namespace QEV {

// Reuses a click handler already on the blocker and adds one only when none is there. Without a
// blocker the handler stays null, which OnEnable and OnDisable check for.
void DialoguePanel::Awake() {
  if (!blocker) return;
  blocker_handler = blocker->GetComponent<PointerClickHandler>();
  if (!blocker_handler) blocker_handler = blocker->AddComponent<PointerClickHandler>();
}

// A scene's dialogue starts closed.
void DialoguePanel::Start() { ShowPannel(false, false); }

void DialoguePanel::OnEnable() {
  if (blocker_handler) blocker_handler->OnClick(PointerClickHandler::Listener(this, &DialoguePanel::BlockerTapped));
}

void DialoguePanel::OnDisable() {
  if (blocker_handler)
    blocker_handler->click.Remove(PointerClickHandler::Listener(this, &DialoguePanel::BlockerTapped));
  // A disabled panel must not stay among the ordered views; LeaveViews does nothing if it never
  // joined.
  if (pannel_shown) LeaveViews();
}

void DialoguePanel::BlockerTapped(const engine::PointerEventData* /*eventData*/) {
  if (!engine::Time::Reached(engine::Time::unscaledTimeAsDouble(), timeAllowBlocker)) return;
  OnBlockerClick();
}

void DialoguePanel::ShowPannel(bool show, bool use_tween) {
  pannel_shown = show;
  // At time 10.0 with a duration of 0.2 and a frame of 0.016, taps count again from 10.216. The
  // lock also follows a change without a tween.
  timeAllowBlocker = engine::Time::unscaledTimeAsDouble() + anim_duration + engine::Time::unscaledDeltaTime();
  // A close left running would still hide the panel at its end, even after a reopen.
  if (showRoutine) StopRoutine(showRoutine);
  showRoutine = {};
  // A routine needs an active runner; an inactive panel changes at once.
  if (use_tween && isActiveAndEnabled() && pannel) {
    TweenAnimation(show);
  } else {
    NoTweenAction(show);
  }
}

void DialoguePanel::NoTweenAction(bool show) {
  if (pannel) pannel->SetLocalScale(show ? engine::Vector3::one() : engine::Vector3{0, 0, 0});
  if (show) {
    JoinViews();
  } else {
    LeaveViews();
  }
  ActivatePanelObjects(show);
}

void DialoguePanel::TweenAnimation(bool show) {
  // Opening needs the objects active before they grow; closing keeps them active until the step
  // completes.
  if (show) {
    JoinViews();
    ActivatePanelObjects(true);
  }
  const engine::Vector3 target = show ? engine::Vector3::one() : engine::Vector3{0, 0, 0};
  // Starts from the current scale, so a close interrupted at 0.5 grows on from 0.5 without a jump,
  // again over the full duration.
  auto step = std::make_shared<DoSmoothInstruction>(
      pannel->localScale(), target, anim_duration,
      engine::Delegate<void(engine::Vector3)>::Owned(this, [this](engine::Vector3 scale) {
        if (pannel) pannel->SetLocalScale(scale);
      }));
  // A pause sets the time scale to 0, and a step in scaled time would then never advance.
  step->SetUnscaleTime(true);
  if (!show) {
    step->OnComplete(engine::Action::Owned(this, [this] {
      LeaveViews();
      ActivatePanelObjects(false);
    }));
  }
  showRoutine = StartRoutine(step);
}

void DialoguePanel::ActivatePanelObjects(bool state) {
  if (pannel) pannel->gameObject().SetActive(state);
  if (blocker) blocker->SetActive(state);
  // Listeners run last, when panel and blocker already have the new state. They are told on each
  // call, even if the state is the same as before.
  Utils::Guarded("DialoguePanel", [&] { OnVisibleChanged.Invoke(state); });
}

void DialoguePanel::ActivateView() {
  JoinViews();
  ActivatePanelObjects(true);
}

void DialoguePanel::DeactivateView() {
  LeaveViews();
  ActivatePanelObjects(false);
}

void DialoguePanel::OnVisibilityChanged(bool visible) {
  // With this set, being covered closes the panel for good: a later call with true does nothing.
  // Otherwise only the objects are switched; pannel_shown and the place among the views stay, so
  // the panel can return.
  if (disable_on_overlap_view) {
    if (!visible && pannel_shown) ShowPannel(false, true);
    return;
  }
  ActivatePanelObjects(visible);
}

void DialoguePanel::JoinViews() {
  if (!contains_external_links) return;
  is_ordered_view_ = true;
  OrderedViewsManager::AddView(this, order_of_view);
}

void DialoguePanel::LeaveViews() {
  // The flag decides here, not contains_external_links, so a panel that joined still leaves if
  // that setting has changed since.
  if (!is_ordered_view_) return;
  is_ordered_view_ = false;
  OrderedViewsManager::RemoveView(this);
}

}  // namespace QEV
