#include "content/templates/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CanvasConstructor.h"
#include "framework/settings/LinkerServiceFade.h"

namespace content::templates {
namespace {

void BuildFadeScreen(engine::SceneObject& root) {
  engine::RectTransform& rect = *root.rectTransform();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});

  // Clear until the first fade; the overlay switches itself off at creation.
  root.AddComponent<engine::CanvasGroup>()->SetAlpha(0);
  root.AddComponent<engine::Image>()->SetColor(engine::Color{0.05f, 0.05f, 0.08f, 1});
  root.AddComponent<QEV::Linker::ServiceFade>();

  // The loading indicator, shown only while a scene loads.
  engine::Text* label = QEV::CanvasConstructor::AddText(&rect, engine::Vector4{0.3f, 0.05f, 0.7f, 0.15f}, {});
  label->gameObject().SetName("Loading");
  label->SetText("Loading...");
  label->SetColor(engine::Color::white());
  label->SetRaycastTarget(false);
  label->gameObject().SetActive(false);
}

}  // namespace

void RegisterFadeScreen() { engine::Resources::RegisterTemplate({"FadeScreen", &BuildFadeScreen, true, true}); }

}  // namespace content::templates
