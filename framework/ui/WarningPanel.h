#pragma once
// The one message box at a time on the service canvas, from the template
// "WarningPanel", configured by chained setters. A newer panel takes over as
// the current one; an older panel registered as an ordered view is hidden
// under it and becomes current again when it shows once more. Without the
// template a bare panel stands in: it shows nothing, ignores its setters and
// closes at once.
//
// Main thread only.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Delegate.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/core/AgentObject.h"
#include "foundation/views/IOrderedView.h"
#include "framework/ui/components/EndlessRotation.h"

namespace QEV {

class WarningPanel : public AgentObject<WarningPanel>, public IOrderedView, public engine::IPointerClickHandler {
 public:
  static constexpr const char* template_path = "WarningPanel";
  // The hide animation's length: a closed panel's object goes after it.
  static constexpr float kCloseTime = 0.5f;

  // Fills an image back and forth with unscaled time (one second up, one
  // down), mirroring it at each end. Never ends by itself; ends when the
  // image is gone.
  class EndlessIndicatorAction : public engine::Enumerator {
   public:
    explicit EndlessIndicatorAction(engine::Ref<engine::Image> image) : fillImage(image) {}
    bool MoveNext() override;
    engine::Ref<engine::Image> fillImage;
  };

  // Opens a new panel and makes it current; `layer_above_fade` draws it above
  // the shared fade. Only a panel below the fade joins the ordered views.
  static WarningPanel& Show(bool layer_above_fade, bool isOrderedView = true);
  static WarningPanel& Show(const std::string& message, bool layer_above_fade, bool isOrderedView = true);
  // A literal message must not pick the flag form above.
  static WarningPanel& Show(const char* message, bool layer_above_fade, bool isOrderedView = true) {
    return Show(std::string(message ? message : ""), layer_above_fade, isOrderedView);
  }
  // The current panel unchanged, or a new one with the try-later message.
  static WarningPanel& ShowWarningTryLater(bool layer_above_fade = true, bool isOrderedView = true);
  // Above the fade, never an ordered view: the update title and message; on
  // Android accept opens this app's store page and leaves the panel open,
  // elsewhere it closes the panel.
  static WarningPanel& ShowUpdateApplication();
  // The please-wait message of the current language, the busy indicator and
  // a background tap that closes it. `externalLink` is the ordered-view switch.
  static WarningPanel& ShowPleaseWait(bool layer_above_fade = true, bool externalLink = true);
  // Closes the current panel, if any.
  static void Hide();
  // A current panel exists.
  static bool IsShown() { return static_cast<bool>(agent); }

  static std::string PleaseWaitText();

  WarningPanel& SetTitle(const std::string& title);
  WarningPanel& SetMessage(const std::string& message);
  // Shows the picture; a tap on it acts as a tap on the accept button.
  WarningPanel& SetImage(engine::Ref<engine::Sprite> sprite);
  // An empty message hides the check box; otherwise it shows with the label,
  // loses its listeners, takes `def_value`, then gets `on_toggle`.
  WarningPanel& SetToggle(const std::string& toggle_message, engine::Delegate<void(bool)> on_toggle = nullptr,
                          bool def_value = true);
  bool TryGetToggleValue(bool& value) const;
  // Shows the button and adds the action; with the flag the button also
  // closes the panel (after the action, one close listener at most).
  WarningPanel& OnAccept(engine::Action action, bool close_on_accept = true);
  WarningPanel& OnCancel(engine::Action action, bool cloase_on_cancel = true);
  // Appends an action for a tap on the dimmed background; the close action
  // moves behind it, or goes, by the flag.
  WarningPanel& OnFadeClick(engine::Action on_fade_click, bool close_on_click);
  WarningPanel& SetEndlessProgress(bool with_rotation = true);
  // Stops the busy indicator and shows `percent` (0 to 1) of it; without an
  // indicator the error is logged with "Warning Panel progress".
  WarningPanel& SetProgress(float percent);
  WarningPanel& HideProgressIndicator();
  // Closes after `delay` seconds of unscaled time; -10 or lower cancels.
  WarningPanel& HideMessage(float delay);
  // Closes the panel: its object goes after the hide animation.
  void HideMessage();

  void OnVisibilityChanged(bool visible) override;
  // A tap on the panel's own full-screen area runs the background actions.
  void OnPointerClick(engine::PointerEventData& eventData) override;

  // Set on the template; each object starts hidden and shows by its setter.
  // The animator (optional) hears the triggers "Show" and "Hide".
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::RectTransform> panel;
  engine::Ref<engine::Text> tigle_text;
  engine::Ref<engine::Text> warning_text;
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Text> toggle_text;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> process_indicator;
  engine::Ref<engine::Button> accept_button;
  engine::Ref<engine::Button> cancel_button;

  std::vector<engine::Action> click_on_fade;
  bool is_empty_template = false;
  bool endless_process_enabled = false;
  // Seconds left before the timed close; none while -10 or lower.
  float close_delay = -20;
  bool disposed = false;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // The listener that closes the panel from a button or the background.
  void Close() { HideMessage(); }
  engine::Action CloseAction() { return engine::Action(this, &WarningPanel::Close); }
  void ShowButton(engine::Button* button, engine::Action action, bool close);
  void StartEndless();
  void StopEndless();
  void LeaveViews();
  void Trigger(const char* name);

  bool is_ordered_view_ = false;
  bool endless_rotation_ = false;
  engine::Ref<EndlessRotation> rotation_;
  // The moment of the timed close on the full-precision unscaled clock.
  double close_at_ = 0;
};

}  // namespace QEV
