/*
 * Registers a template whose builder turns a bare root object into a single line of white text and
 * hands that text to the message component. The text ignores raycasts, so taps pass through the
 * strip to the controls below it.
 */
#include "content/templates/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "framework/settings/LinkerServiceMessage.h"

namespace content::templates {
namespace {

// A strip one line high at the bottom centre; the message places itself.
void BuildServiceMessage(engine::SceneObject& root) {
  engine::RectTransform& rect = *root.rectTransform();
  // Pivot and both anchors share the bottom centre point, so the 900 by 48 strip grows upwards
  // from the screen edge and keeps its size at every resolution.
  rect.SetPivot({0.5f, 0});
  rect.SetAnchorMin({0.5f, 0});
  rect.SetAnchorMax({0.5f, 0});
  rect.SetSizeDelta({900, 48});
  rect.SetAnchoredPosition({0, 0});

  engine::Text* text = root.AddComponent<engine::Text>();
  text->SetColor(engine::Color::white());
  text->SetFontSize(24);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);

  root.AddComponent<QEV::Linker::ServiceMessage>()->message = text;
}

}  // namespace

void RegisterServiceMessage() {
  engine::Resources::RegisterTemplate({"ServiceMessage", &BuildServiceMessage, true, true});
}

}  // namespace content::templates
