#pragma once
// A one-line text overlay on the service canvas, from the template
// "ServiceMessage". Without the template a plain agent stands in and every
// call does nothing.
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "foundation/core/AgentObject.h"

namespace QEV {

class ServiceMessage : public AgentObject<ServiceMessage> {
 public:
  static constexpr const char* template_path = "ServiceMessage";

  // Shows `message`; with a positive duration it hides after that many game
  // seconds. A timed hide still pending is cancelled. Gives the agent.
  static engine::Ref<ServiceMessage> Show(const std::string& message, float duration = 0);
  // Hides now, or after `delay` game seconds.
  static void Hide(float delay = 0);

  // Places the message at a text anchor (upper-left 0 ... lower-right 8): the
  // pivot and both anchors go to that corner, edge or centre.
  ServiceMessage& SetPosition(engine::TextAnchor anchor);
  ServiceMessage& SetAlligment(engine::TextAnchor anchor);
  ServiceMessage& SetMessage(const std::string& text);
  // Hides after `delay` game seconds.
  void HideDelay(float delay);
  void HideMessage();

  // The UI text; the template sets it, else the first text below the agent.
  engine::Ref<engine::Text> message;

 protected:
  void Awake() override;

 private:
  void CancelHide();

  // The template was missing: every call is a no-op.
  bool is_empty_template = false;
  std::vector<engine::RoutineHandle> pending_hides;
};

}  // namespace QEV
