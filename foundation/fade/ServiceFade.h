#pragma once
// The one full-screen fade overlay of the system, made from the template
// "FadeScreen" under the service canvas, beneath every later UI service. Its
// alpha is the fade level (0 clear, 1 dark); its children are the loading
// indicator. Fade receivers hear when the screen begins to get dark and when
// it has become fully visible again.
//
// Without the template every fade still tells the receivers and calls back at
// once, so nothing that waits on a fade is ever blocked.
//
// Receivers are compared with their own Equals, but only while alive. An
// engine object (a component) is held by its handle as well: once destroyed
// it is skipped and dropped, never called, and a new object that reuses its
// address is never taken for it. Any other receiver is held by address and
// must remove itself before it goes.
//
// Main thread only.
#include <functional>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "foundation/core/AgentObject.h"
#include "foundation/fade/IFadeCallbackReceiver.h"

namespace QEV {

class ServiceFade : public AgentObject<ServiceFade> {
 public:
  // The overlay's template in the built-in resources.
  static constexpr const char* template_path = "FadeScreen";

  // Fades to `target_alpha` in `duration` real seconds with the overlay's own
  // colour; gives the fade routine's handle, or null when nothing runs on.
  static engine::RoutineHandle FadeScreen(float target_alpha, float duration, engine::Action callback);
  // The same in `background_color`; the fully transparent colour stands for
  // the overlay's own.
  static engine::RoutineHandle FadeScreen(float target_alpha, float duration, engine::Action callback,
                                          engine::Color background_color);
  // Stops the running fade and sets the alpha at once: no events, no
  // activation change, no callback.
  static void SetAlpha(float target_alpha);
  // Stops the running fade (its callback never runs).
  static void StopAction();

  // Open fades to clear, closed to dark.
  static engine::RoutineHandle SceneTransition(bool open, engine::Action callback, float fade_time);
  // Does nothing: a scene's own fade group is not this overlay's business.
  static engine::RoutineHandle SceneTransition(bool open, engine::Action callback,
                                               engine::Ref<engine::CanvasGroup> fade_group, float fade_time);

  // Shows or hides the loading indicator (the overlay's children).
  static void ShowLoadingUI();
  static void HideLoadingUI();

  // Appends the receiver unless an equal one is listed. An engine object adds
  // itself once created (from Awake on), when it has its handle.
  static void AddReceiver(IFadeCallbackReceiver* receiver);
  // Removes the first equal receiver.
  static void RemoveReceiver(IFadeCallbackReceiver* receiver);
  // Removes every receiver of type T.
  template <class T>
  static void RemoveReceiver() {
    RemoveWhere([](IFadeCallbackReceiver& r) { return dynamic_cast<T*>(&r) != nullptr; });
  }
  // The first receiver of type T, or null.
  template <class T>
  static T* FindReceiver() {
    return dynamic_cast<T*>(FindWhere([](IFadeCallbackReceiver& r) { return dynamic_cast<T*>(&r) != nullptr; }));
  }

  // Tell every receiver in list order; one that throws is logged under
  // "ServiceFade" and the others are still told.
  static void CallEventBeganToGetDark();
  static void CallEventBecameFullyVisible();

  // Taken from the overlay when it is created.
  engine::Ref<engine::CanvasGroup> fade_group;
  std::vector<engine::Ref<engine::SceneObject>> children;
  engine::Ref<engine::Graphic> background;
  engine::Color default_color;
  // The running fade routine.
  engine::RoutineHandle action;

 protected:
  // Abstract: the template carries a concrete subclass.
  ServiceFade() = default;
  void Awake() override;

 private:
  engine::RoutineHandle Fade(float target_alpha, float duration, engine::Action callback, engine::Color color);

  static void RemoveWhere(const std::function<bool(IFadeCallbackReceiver&)>& match);
  static IFadeCallbackReceiver* FindWhere(const std::function<bool(IFadeCallbackReceiver&)>& match);
};

}  // namespace QEV
