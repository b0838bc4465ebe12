#pragma once
// A scene's own panel (settings, pause) that opens and closes by scaling
// between zero and one in unscaled time, with a full-screen blocker behind it
// whose tap closes it. Taps on the blocker are ignored while the panel
// scales and for one frame after. A panel with external links joins the
// ordered views while open; covered by a newer view it closes (or, when told
// to, just hides and comes back).
#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/routines/Routine.h"
#include "foundation/views/IOrderedView.h"
#include "framework/ui/components/PointerClickBase.h"

namespace QEV {

class DialoguePanel : public engine::Component, public IOrderedView {
 public:
  // Set in the scene.
  engine::Ref<engine::RectTransform> pannel;
  engine::Ref<engine::SceneObject> blocker;
  float anim_duration = 0.2f;
  bool contains_external_links = false;
  bool disable_on_overlap_view = true;
  int order_of_view = 0;

  bool pannel_shown = false;
  engine::Ref<PointerClickHandler> blocker_handler;
  // Unscaled time before which blocker taps are ignored.
  double timeAllowBlocker = 0;
  engine::RoutineHandle showRoutine;

  // The new state, whenever panel and blocker are shown or hidden.
  engine::Event<bool> OnVisibleChanged;

  void OnVisibilityChanged(bool visible) override;

  // Opens or closes, scaling over `anim_duration` with `use_tween`.
  virtual void ShowPannel(bool show, bool use_tween = true);
  void TogglePannel() { ShowPannel(!pannel_shown, true); }
  void OpenSettingsPannel() { ShowPannel(!pannel_shown, true); }
  // Joins the ordered views (with external links) and shows at once.
  void ActivateView();
  // Leaves the ordered views and hides.
  void DeactivateView();
  virtual void OnBlockerClick() { ShowPannel(false, true); }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void TweenAnimation(bool show);
  virtual void NoTweenAction(bool show);
  virtual void ActivatePanelObjects(bool state);

 private:
  void BlockerTapped(const engine::PointerEventData* eventData);
  void JoinViews();
  void LeaveViews();

  bool is_ordered_view_ = false;
};

}  // namespace QEV
