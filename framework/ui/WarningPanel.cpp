/*
 * New panels come from the flag form of Show, which first clears the current agent, then asks for
 * one from the template and falls back to a bare component. The chained setters return the same
 * panel, and those that touch a template element skip their work on a bare one. Buttons,
 * background taps, the timer in Update and the static Hide all close through HideMessage(), which
 * acts once per panel and destroys the object only after the hide trigger has had time to play.
 * The ordered views drive OnVisibilityChanged, which toggles the object, makes a live panel
 * current again and restarts the busy indicator.
 */
#include "framework/ui/WarningPanel.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/Exception.h"
#include "engine/core/Time.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Application.h"
#include "foundation/core/DelayedCallHandler.h"
#include "foundation/store/ConstSettings.h"
#include "foundation/utils/Utils.h"
#include "foundation/views/OrderedViewsManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/settings/LinkerWarningPanel.h"
#include "framework/ui/components/PointerClickBase.h"

namespace QEV {
namespace {

bool IsRussian() { return LocalizationManager::GetLanguage() == Language::Russian; }

// Tolerates null, so optional template elements can be passed without a check.
void SetShown(const engine::Component* component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

// Goes from 0 to 1 in one second and back in the next.
float PingPong(double t) {
  // The remainder is taken in double, before narrowing to float, so a long-running clock keeps its
  // fraction. At t = 3.25 the phase is 1.25, past the peak, and the result is 0.75.
  const double phase = std::fmod(t, 2.0);
  return static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
}

}  // namespace

bool WarningPanel::EndlessIndicatorAction::MoveNext() {
  // The panel may be destroyed while the routine still runs, so the reference is tested on each
  // step.
  if (!fillImage) return false;
  const float value = PingPong(engine::Time::unscaledTimeAsDouble());
  fillImage->SetFillAmount(value);
  // Frames seldom land exactly on 0 or 1, so a band of 0.01 at each end counts as the turning
  // point. Negating x mirrors the image there, while y and z are set to 1.
  if (value < 0.01f || value > 0.99f) {
    engine::Transform& t = fillImage->transform();
    t.SetLocalScale({-t.localScale().x, 1, 1});
  }
  return true;
}

WarningPanel& WarningPanel::Show(bool layer_above_fade, bool isOrderedView) {
  // The panel that was current stays on screen under the new one.
  SetAgent(nullptr);
  if (CheckUIAgent(template_path, !layer_above_fade) && agent) {
    WarningPanel& shown = *agent;
    // Both conditions matter: a panel above the fade stays out of the ordered views even when the
    // caller passes true.
    if (isOrderedView && !layer_above_fade) {
      // Set before AddView, so the panel already counts as registered if the views call back
      // during the call; LeaveViews relies on this flag to undo it.
      shown.is_ordered_view_ = true;
      OrderedViewsManager::AddView(&shown, 0);
    }
    shown.Trigger("Show");
    return shown;
  }
  WarningPanel* bare = ServiceContainer::AddComponent<Linker::WarningPanel>();
  bare->is_empty_template = true;
  return *bare;
}

WarningPanel& WarningPanel::Show(const std::string& message, bool layer_above_fade, bool isOrderedView) {
  return Show(layer_above_fade, isOrderedView).SetMessage(message);
}

WarningPanel& WarningPanel::ShowWarningTryLater(bool layer_above_fade, bool isOrderedView) {
  // With a panel already current, both arguments are ignored and its message stays as it is.
  if (agent) return *agent;
  return Show(IsRussian() ? "Ой, что-то сломалось. Пожалуйста, повторите попытку позже."
                          : "Oh, something broken. Please try again later.",
              layer_above_fade, isOrderedView);
}

WarningPanel& WarningPanel::ShowUpdateApplication() {
  const bool russian = IsRussian();
  WarningPanel& shown = Show(russian ? "Пожалуйста обновите игру!" : "Please update!", true, false)
                            .SetTitle(russian ? "Вышло важное обновление!" : "Update is available!");
  if (engine::Application::platform() == engine::RuntimePlatform::Android) {
    return shown.OnAccept([] { engine::Application::OpenURL(ConstSettings::GetApplicationMarketURL()); }, false);
  }
  // The null action leaves closing as the button's only effect.
  return shown.OnAccept(nullptr, true);
}

std::string WarningPanel::PleaseWaitText() {
  switch (LocalizationManager::GetLanguage()) {
    case Language::Arabic:
      return "ارجوك انتظر";
    case Language::Chinese:
      return "请耐心等待";
    case Language::French:
      return "S'il vous plaît, attendez";
    case Language::German:
      return "Warten Sie mal";
    case Language::Italian:
      return "Attendere prego";
    case Language::Polish:
      return "Proszę czekać";
    case Language::Portuguese:
      return "Por favor aguarde";
    case Language::Russian:
      return "Пожалуйста, подождите";
    case Language::Spanish:
      return "Por favor espera";
    default:
      return "Please wait";
  }
}

WarningPanel& WarningPanel::ShowPleaseWait(bool layer_above_fade, bool externalLink) {
  // The null action adds nothing of its own, so a background tap only closes the panel.
  return Show(PleaseWaitText(), layer_above_fade, externalLink).SetEndlessProgress(true).OnFadeClick(nullptr, true);
}

void WarningPanel::Hide() {
  if (agent) agent->HideMessage();
}

WarningPanel& WarningPanel::SetTitle(const std::string& title) {
  if (is_empty_template || !tigle_text) return *this;
  SetShown(tigle_text.get(), true);
  tigle_text->SetText(title);
  return *this;
}

WarningPanel& WarningPanel::SetMessage(const std::string& message) {
  if (is_empty_template || !warning_text) return *this;
  SetShown(warning_text.get(), true);
  warning_text->SetText(message);
  return *this;
}

WarningPanel& WarningPanel::SetImage(engine::Ref<engine::Sprite> sprite) {
  if (is_empty_template || !image) return *this;
  SetShown(image.get(), true);
  image->SetSprite(sprite);
  engine::SceneObject& picture = image->gameObject();
  // An existing handler is reused, so setting another picture does not add a second listener that
  // would press accept twice.
  auto* handler = picture.GetComponent<PointerClickHandler>();
  if (!handler) {
    handler = picture.AddComponent<PointerClickHandler>();
    handler->OnClick(PointerClickHandler::Listener::Owned(this, [this](const engine::PointerEventData*) {
      if (accept_button) accept_button->Press();
    }));
  }
  return *this;
}

WarningPanel& WarningPanel::SetToggle(const std::string& toggle_message, engine::Delegate<void(bool)> on_toggle,
                                      bool def_value) {
  if (is_empty_template || !toggle) return *this;
  if (toggle_message.empty()) {
    SetShown(toggle.get(), false);
    return *this;
  }
  SetShown(toggle.get(), true);
  if (toggle_text) toggle_text->SetText(toggle_message);
  // The order keeps the initial value silent: old listeners are gone before SetIsOn, and the new
  // one is added only afterwards, so it hears just later changes.
  toggle->onValueChanged.Clear();
  toggle->SetIsOn(def_value);
  toggle->onValueChanged.Add(std::move(on_toggle));
  return *this;
}

bool WarningPanel::TryGetToggleValue(bool& value) const {
  // On false, `value` is left untouched, so the caller's default survives.
  if (is_empty_template || !toggle) return false;
  value = toggle->isOn();
  return true;
}

void WarningPanel::ShowButton(engine::Button* button, engine::Action action, bool close) {
  if (is_empty_template || !button) return;
  SetShown(button, true);
  button->onClick.Add(std::move(action));
  if (close) {
    // Removing works because two CloseAction results for the same panel compare equal. After
    // accept actions A and then B, both closing, the listeners run as A, B, close rather than A,
    // close, B, close.
    button->onClick.Remove(CloseAction());
    button->onClick.Add(CloseAction());
  }
}

WarningPanel& WarningPanel::OnAccept(engine::Action action, bool close_on_accept) {
  ShowButton(accept_button.get(), std::move(action), close_on_accept);
  return *this;
}

WarningPanel& WarningPanel::OnCancel(engine::Action action, bool cloase_on_cancel) {
  ShowButton(cancel_button.get(), std::move(action), cloase_on_cancel);
  return *this;
}

WarningPanel& WarningPanel::OnFadeClick(engine::Action on_fade_click, bool close_on_click) {
  const engine::Action close = CloseAction();
  // Takes out the earlier close action so that it can go back in last, or stay out when
  // `close_on_click` is false. Actions added by earlier calls are kept.
  if (auto it = std::find(click_on_fade.begin(), click_on_fade.end(), close); it != click_on_fade.end()) {
    click_on_fade.erase(it);
  }
  if (on_fade_click) click_on_fade.push_back(std::move(on_fade_click));
  if (close_on_click) click_on_fade.push_back(close);
  return *this;
}

WarningPanel& WarningPanel::SetEndlessProgress(bool with_rotation) {
  // While the indicator is already running, a repeated call changes nothing, not even the rotation
  // choice.
  if (is_empty_template || endless_process_enabled || !process_indicator) return *this;
  SetShown(process_indicator.get(), true);
  endless_rotation_ = with_rotation;
  StartEndless();
  return *this;
}

void WarningPanel::StartEndless() {
  endless_process_enabled = true;
  // A restart after the panel was hidden finds the rotation component still there and must not add
  // another, which would double the turning speed.
  if (endless_rotation_ && !rotation_) {
    rotation_ = process_indicator->gameObject().AddComponent<EndlessRotation>();
  }
  StartRoutine(std::make_shared<EndlessIndicatorAction>(process_indicator));
}

void WarningPanel::StopEndless() {
  if (rotation_) engine::World::DestroyImmediate(rotation_.get());
  rotation_.reset();
  // Stops every routine started on this panel, not just the indicator's; a new routine added to
  // this class would end here too.
  StopAllRoutines();
  endless_process_enabled = false;
}

WarningPanel& WarningPanel::SetProgress(float percent) {
  if (is_empty_template) return *this;
  try {
    StopEndless();
    // Thrown only to reach the handler below, which logs it; the caller's chain of setters goes
    // on.
    if (!process_indicator) throw engine::InvalidOperationException("the panel has no progress indicator");
    SetShown(process_indicator.get(), true);
    process_indicator->SetFillAmount(percent);
  } catch (const std::exception& e) {
    Utils::LogException(e, "Warning Panel progress");
  }
  return *this;
}

WarningPanel& WarningPanel::HideProgressIndicator() {
  if (is_empty_template) return *this;
  StopEndless();
  SetShown(process_indicator.get(), false);
  return *this;
}

WarningPanel& WarningPanel::HideMessage(float delay) {
  close_delay = delay;
  // The deadline is kept as an absolute time in double, and close_delay is only the remainder
  // derived from it. A delay of 2 set at 100 gives 102, so at 101.5 Update writes 0.5.
  close_at_ = engine::Time::unscaledTimeAsDouble() + delay;
  return *this;
}

void WarningPanel::HideMessage() {
  // A second close, such as a button tap during the hide animation, must not schedule another
  // destruction.
  if (disposed) return;
  disposed = true;
  // A newer panel may have taken over meanwhile; closing this older one must leave that one
  // current.
  if (agent.get() == this) SetAgent(nullptr);
  if (is_empty_template) {
    LeaveViews();
    // Destroys only this component, since a bare panel has no template object of its own. Nothing
    // may touch the panel's members after this.
    engine::World::DestroyImmediate(this);
    return;
  }
  Trigger("Hide");
  // The delayed call holds a reference instead of `this`, because the panel can be destroyed
  // before the time is up; the call then does nothing.
  engine::Ref<WarningPanel> self(this);
  DelayedCallHandler::DelayedCall(
      [self] {
        if (!self) return;
        self->LeaveViews();
        AgentObject<WarningPanel>::Destroy(&self->gameObject());
      },
      kCloseTime, true);
}

void WarningPanel::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

void WarningPanel::LeaveViews() {
  if (!is_ordered_view_) return;
  // Cleared before RemoveView, so a nested or later call, such as the one from OnDestroy, does not
  // remove the view twice.
  is_ordered_view_ = false;
  OrderedViewsManager::RemoveView(this);
}

void WarningPanel::Update() {
  if (close_delay <= -10) return;
  const double now = engine::Time::unscaledTimeAsDouble();
  if (engine::Time::Reached(now, close_at_)) {
    // Disarms the timer before closing, as Update may keep running during the hide animation. The
    // return after the call matters too, since a bare panel is destroyed by then.
    close_delay = -20;
    HideMessage();
    return;
  }
  close_delay = static_cast<float>(close_at_ - now);
}

void WarningPanel::OnDestroy() {
  LeaveViews();
  AgentObject<WarningPanel>::OnDestroy();
}

void WarningPanel::OnVisibilityChanged(bool visible) {
  if (destroying() || gameObject().destroying()) return;
  // Read before SetActive, because the "Show" trigger and the indicator restart apply only when
  // the object was really hidden.
  const bool wasShown = gameObject().activeSelf();
  gameObject().SetActive(visible);
  if (!visible) return;
  // A panel on its way out never becomes current again.
  if (!disposed) SetAgent(this);
  if (!wasShown && !disposed) Trigger("Show");
  if (!wasShown && endless_process_enabled) {
    // Stops what may be left of the old routine first, so two never drive the same image.
    StopAllRoutines();
    StartEndless();
  }
}

void WarningPanel::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  if (click_on_fade.empty()) return;
  // Runs from a copy, because an action may call OnFadeClick and change the list during the loop.
  const std::vector<engine::Action> actions = click_on_fade;
  Utils::Guarded("WarningPanel", [&] {
    for (const engine::Action& action : actions) action();
  });
}

}  // namespace QEV
