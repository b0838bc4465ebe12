/*
 * Shows, places and hides one shared text overlay. Show finds or makes the agent, activates it and
 * sets its text; the chained setters then adjust it. Delayed hides run as routines on the agent,
 * and their handles are kept so that a later Show can cancel them.
 */
#include "framework/scenes/ServiceMessage.h"

#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/routines/RoutineScheduler.h"

namespace QEV {
namespace {

engine::Routine HideAfter(engine::Ref<ServiceMessage> self, float delay) {
  co_await engine::WaitForSeconds{delay};
  if (self) self->HideMessage();
}

}  // namespace

void ServiceMessage::Awake() {
  AgentObject<ServiceMessage>::Awake();
  // The search includes inactive children, so a text that starts switched off is found too.
  if (!message) message = gameObject().GetComponentInChildren<engine::Text>(true);
}

engine::Ref<ServiceMessage> ServiceMessage::Show(const std::string& text, float duration) {
  if (agent && agent->is_empty_template) return agent;
  if (!CheckUIAgent(template_path, false)) {
    CheckAgent();
    if (agent) agent->is_empty_template = true;
    return agent;
  }
  if (!agent) return agent;
  agent->gameObject().SetActive(true);
  agent->SetMessage(text);
  // Otherwise an old timer would cut the new text short: after Show(a, 5) at 0 s and Show(b, 5) at
  // 3 s, b would vanish at 5 s instead of 8 s.
  agent->CancelHide();
  if (duration > 0) agent->HideDelay(duration);
  return agent;
}

void ServiceMessage::Hide(float delay) {
  if (!agent || agent->is_empty_template) return;
  if (delay > 0) {
    agent->HideDelay(delay);
  } else {
    agent->HideMessage();
  }
}

ServiceMessage& ServiceMessage::SetPosition(engine::TextAnchor anchor) {
  if (is_empty_template) return *this;
  engine::RectTransform* rect = gameObject().rectTransform();
  if (!rect) return *this;
  const int a = static_cast<int>(anchor);
  // Column and row become a point: LowerCenter is 7, so 7 % 3 = 1 gives x 0.5 and 7 / 3 = 2 gives
  // y 0.
  const engine::Vector2 point{static_cast<float>(a % 3) * 0.5f, 1.0f - static_cast<float>(a / 3) * 0.5f};
  rect->SetPivot(point);
  rect->SetAnchorMin(point);
  rect->SetAnchorMax(point);
  return *this;
}

ServiceMessage& ServiceMessage::SetAlligment(engine::TextAnchor anchor) {
  if (!is_empty_template && message) message->SetAlignment(anchor);
  return *this;
}

ServiceMessage& ServiceMessage::SetMessage(const std::string& text) {
  if (!is_empty_template && message) message->SetText(text);
  return *this;
}

void ServiceMessage::HideDelay(float delay) {
  // A hidden message has nothing to hide (and an inactive object runs no routine).
  if (is_empty_template || !gameObject().activeInHierarchy()) return;
  // Drops finished handles so the list stays short. Hides still running are kept, and the earliest
  // of them takes effect.
  std::erase_if(pending_hides, [](engine::RoutineHandle h) { return !engine::RoutineScheduler::IsRunning(h); });
  engine::RoutineHandle handle = StartRoutine(HideAfter(engine::Ref<ServiceMessage>(this), delay));
  if (handle) pending_hides.push_back(handle);
}

// The stand-in agent lives on the service object, which must stay active.
void ServiceMessage::HideMessage() {
  if (!is_empty_template) gameObject().SetActive(false);
}

void ServiceMessage::CancelHide() {
  for (engine::RoutineHandle handle : pending_hides) StopRoutine(handle);
  pending_hides.clear();
}

}  // namespace QEV
