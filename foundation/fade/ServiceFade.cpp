/*
 * Runs the screen fade and tells a shared list of receivers about it. A fade request goes to the
 * overlay's agent, or finishes on the spot when there is no overlay. Fade tells of darkening
 * before the alpha moves, and of full visibility after the caller's callback has run. One routine
 * handle on the agent is shared by the fades, SetAlpha and StopAction, and each stops the old
 * routine before going on. The list drops gone objects before it is walked, and a throwing
 * receiver or callback is logged, not passed on.
 */
#include "foundation/fade/ServiceFade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/utils/Utils.h"

namespace QEV {
namespace {

constexpr const char* kPrefix = "ServiceFade";

// One listed receiver. Engine objects also carry their handle, because only
// the handle can tell that the object behind the address is gone.
struct Entry {
  IFadeCallbackReceiver* receiver = nullptr;
  engine::Ref<engine::Object> object;
  // Tells a receiver that has no handle at all from one whose handle has gone null; `object` is
  // null in both cases.
  bool isObject = false;
  // Names this entry for good, so a receiver listed later at the same address is not mistaken for
  // it.
  uint64_t serial = 0;

  // The receiver while it may be called, else null.
  IFadeCallbackReceiver* get() const { return isObject && !object ? nullptr : receiver; }
};

std::list<Entry>& Receivers() {
  static std::list<Entry> receivers;
  return receivers;
}

Entry MakeEntry(IFadeCallbackReceiver* receiver) {
  static uint64_t serials = 0;
  Entry entry{receiver, nullptr, false, ++serials};
  if (auto* object = dynamic_cast<engine::Object*>(receiver)) {
    entry.isObject = true;
    entry.object = engine::Ref<engine::Object>(object);
  }
  return entry;
}

void DropDead() {
  Receivers().remove_if([](const Entry& e) { return !e.get(); });
}

template <class F>
void Guarded(F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Utils::LogException(e, kPrefix);
  } catch (...) {
    engine::Log::Error(std::string(kPrefix) + " a call failed with an unknown exception");
  }
}

// The listed receiver's equality; one that throws counts as different.
bool Matches(const Entry& entry, const IFadeCallbackReceiver& receiver) {
  IFadeCallbackReceiver* listed = entry.get();
  if (!listed) return false;
  bool equal = false;
  Guarded([&] { equal = listed->Equals(receiver); });
  return equal;
}

// Receivers may add or remove receivers while they are told: the walk goes
// over the entries listed at its start that are still listed when reached.
void Tell(void (IFadeCallbackReceiver::*event)()) {
  DropDead();
  // Serials survive what a receiver does to the list, where an iterator could be left on an erased
  // entry. With 1, 2 and 3 listed, if 1 removes 2 and adds 4, the walk tells 1 and 3, skips 2 and
  // leaves 4 for the next event.
  std::vector<uint64_t> serials;
  for (const Entry& e : Receivers()) serials.push_back(e.serial);
  for (uint64_t serial : serials) {
    auto& list = Receivers();
    auto it = std::find_if(list.begin(), list.end(), [serial](const Entry& e) { return e.serial == serial; });
    if (it == list.end()) continue;
    IFadeCallbackReceiver* receiver = it->get();
    if (!receiver) {
      list.erase(it);
      continue;
    }
    // `it` is not used after this call, as the receiver may have erased its own entry.
    Guarded([&] { (receiver->*event)(); });
  }
}

// The engine's approximate equality with zero.
bool IsZeroDuration(float duration) { return std::fabs(duration) < 1e-6f; }

}  // namespace

void ServiceFade::Awake() {
  AgentObject<ServiceFade>::Awake();
  if (!isAgent()) return;
  engine::Transform& root = transform();
  for (int i = 0; i < root.childCount(); ++i) children.emplace_back(&root.GetChild(i)->gameObject());
  fade_group = GetComponent<engine::CanvasGroup>();
  background = GetComponent<engine::Graphic>();
  // Read before the first fade can recolour the background, since Fade goes back to this colour
  // when given the clear one.
  if (background) default_color = background->color();
  gameObject().SetActive(false);
}

engine::RoutineHandle ServiceFade::FadeScreen(float target_alpha, float duration, engine::Action callback) {
  return FadeScreen(target_alpha, duration, std::move(callback), engine::Color::clear());
}

engine::RoutineHandle ServiceFade::FadeScreen(float target_alpha, float duration, engine::Action callback,
                                              engine::Color background_color) {
  if (CheckUIAgent(template_path, true))
    return agent->Fade(target_alpha, duration, std::move(callback), background_color);
  // No overlay: tell the receivers and go on at once.
  if (target_alpha > 0.99f) {
    CallEventBeganToGetDark();
  } else if (target_alpha < 0.1f) {
    CallEventBecameFullyVisible();
  }
  Guarded([&] { callback(); });
  return {};
}

engine::RoutineHandle ServiceFade::Fade(float target_alpha, float duration, engine::Action callback,
                                        engine::Color color) {
  if (background) background->SetColor(color == engine::Color::clear() ? default_color : color);

  // A target of 1 darkens, 0 clears, and 0.5 does neither, so a partial fade tells the receivers
  // nothing.
  const bool darkens = target_alpha > 0.9f;
  const bool clears = !darkens && target_alpha < 0.1f;
  if (darkens) CallEventBeganToGetDark();
  // A throwing callback must not keep the receivers from hearing the end.
  engine::Action done = [callback = std::move(callback), clears] {
    Guarded([&] { callback(); });
    if (clears) CallEventBecameFullyVisible();
  };

  // Dropping the old routine drops its `done` too: a clearing fade replaced halfway neither calls
  // back nor reports full visibility.
  RoutineHandler::Stop(action);
  action = {};
  if (!fade_group && !IsZeroDuration(duration)) {
    // Nothing to fade would mean no callback ever, and a switch left in the dark.
    engine::Log::Error(std::string(kPrefix) + ": the template \"" + template_path +
                       "\" has no canvas group, so the fade completes at once");
    duration = 0;
  }
  if (IsZeroDuration(duration)) {
    // A target between the two limits, such as 0.5, leaves the overlay active or inactive as it
    // was.
    if (target_alpha < 0.01f) {
      gameObject().SetActive(false);
    } else if (target_alpha > 0.99f) {
      gameObject().SetActive(true);
    }
    if (fade_group) fade_group->SetAlpha(target_alpha);
    // The callback runs before this method returns and may start a fade of its own, so the
    // activation and alpha are settled first and an empty handle, not `action`, is given back.
    done();
    return {};
  }
  action = RoutineHandler::Start(Utils::FadeAction(fade_group, target_alpha, duration, std::move(done), true));
  return action;
}

void ServiceFade::SetAlpha(float target_alpha) {
  if (!CheckUIAgent(template_path, true)) return;
  // Stopped first, or the routine's next step would overwrite the alpha set here.
  RoutineHandler::Stop(agent->action);
  agent->action = {};
  if (agent->fade_group) agent->fade_group->SetAlpha(target_alpha);
}

void ServiceFade::StopAction() {
  if (!agent) return;
  RoutineHandler::Stop(agent->action);
  agent->action = {};
}

engine::RoutineHandle ServiceFade::SceneTransition(bool open, engine::Action callback, float fade_time) {
  return FadeScreen(open ? 0.0f : 1.0f, fade_time, std::move(callback));
}

engine::RoutineHandle ServiceFade::SceneTransition(bool, engine::Action, engine::Ref<engine::CanvasGroup>, float) {
  return {};
}

void ServiceFade::ShowLoadingUI() {
  if (!agent) return;
  for (auto& child : agent->children)
    if (child) child->SetActive(true);
}

void ServiceFade::HideLoadingUI() {
  if (!agent) return;
  for (auto& child : agent->children)
    if (child) child->SetActive(false);
}

void ServiceFade::AddReceiver(IFadeCallbackReceiver* receiver) {
  if (!receiver) return;
  Entry entry = MakeEntry(receiver);
  if (!entry.get()) return;  // an engine object that is gone (or not yet made)
  DropDead();
  for (const Entry& listed : Receivers())
    if (Matches(listed, *receiver)) return;
  Receivers().push_back(std::move(entry));
}

void ServiceFade::RemoveReceiver(IFadeCallbackReceiver* receiver) {
  if (!receiver) return;
  DropDead();
  auto& list = Receivers();
  for (auto it = list.begin(); it != list.end(); ++it) {
    // The listed receiver's Equals decides, so a receiver that counts its whole class as equal can
    // be removed through another object of that class.
    if (Matches(*it, *receiver)) {
      list.erase(it);
      return;
    }
  }
}

void ServiceFade::RemoveWhere(const std::function<bool(IFadeCallbackReceiver&)>& match) {
  // Needed first, because `match` gets each receiver by reference with no further check that it is
  // alive. `match` must not add or remove receivers while the list is walked.
  DropDead();
  Receivers().remove_if([&](const Entry& e) { return match(*e.receiver); });
}

IFadeCallbackReceiver* ServiceFade::FindWhere(const std::function<bool(IFadeCallbackReceiver&)>& match) {
  DropDead();
  for (const Entry& e : Receivers())
    if (match(*e.receiver)) return e.receiver;
  return nullptr;
}

void ServiceFade::CallEventBeganToGetDark() { Tell(&IFadeCallbackReceiver::OnScreenBeganToGetDark); }
void ServiceFade::CallEventBecameFullyVisible() { Tell(&IFadeCallbackReceiver::OnScreenBecameFullyVisible); }

}  // namespace QEV
