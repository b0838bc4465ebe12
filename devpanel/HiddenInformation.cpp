/*
 * Counts taps on a hidden spot and, when enough come in time, swaps the current scene for a panel
 * scene with a PIN window. The window carries the name of the scene left behind and passes it to
 * ShowWindow on success, so the panel can lead back there. Both window functions are static
 * because the component goes away with its scene.
 */
#include "devpanel/HiddenInformation.h"

#include "ads/core/AdsManager.h"
#include "ads/core/BaseBannerLifecycle.h"
#include "devpanel/AccessWindow.h"
#include "devpanel/HiddenWindow.h"
#include "devpanel/PanelSettings.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/fade/ServiceFade.h"

namespace QEV {
namespace {

// The cast yields null when there is no lifecycle or it is of another type, so callers test the
// result.
ADS::Core::BaseBannerLifecycle* BannerLifecycle() {
  return dynamic_cast<ADS::Core::BaseBannerLifecycle*>(AdsManager::smallBannerLifecycle());
}

}  // namespace

void HiddenInformation::OnPointerClick(engine::PointerEventData&) { CountTap(); }
void HiddenInformation::OnMouseDown() { CountTap(); }

void HiddenInformation::CountTap() {
  if (!active) return;
  if (lastTapFrame == engine::Time::frameCount()) return;
  lastTapFrame = engine::Time::frameCount();
  // Only the first tap starts the timer, and later taps do not extend it.
  if (clicksInRow == 0) pendingReset = StartRoutine(ClearAfterDelay());
  // The count is raised before it is compared: the fifth tap tests 5 > 5 and fails, the sixth
  // tests 6 > 5 and opens the window. Stopping the timer keeps it from clearing a later series.
  if (++clicksInRow > required_clicks) {
    StopRoutine(pendingReset);
    clicksInRow = 0;
    ShowAccessWindow();
  }
}

engine::Routine HiddenInformation::ClearAfterDelay() {
  co_await engine::WaitForSeconds{reset_seconds};
  ClearCountClicks();
}

void HiddenInformation::ShowAccessWindow() {
  engine::Scene panelScene = engine::SceneManager::CreateScene(sceneName);
  ServiceFade::FadeScreen(1, 0, nullptr);
  ServiceFade::ShowLoadingUI();

  const engine::Scene back = engine::SceneManager::GetActiveScene();
  // The name is copied before the scene is unloaded. The panel scene becomes active before the
  // camera and window are made, so that they are created in it.
  const std::string backName = back.name();
  engine::SceneManager::UnloadScene(back);
  engine::SceneManager::SetActiveScene(panelScene);

  // The engine's one audio listener is global, so the camera needs none of its own.
  auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(engine::Color32{140, 57, 57, 255});

  WindowHolder::Hold<AccessWindow>(PanelSettings::Pin(), AccessWindow::SuccessListener(&HiddenInformation::ShowWindow),
                                   backName, true);
  if (auto* lifecycle = BannerLifecycle()) lifecycle->OverrideSettings(false, AdPosition::Undefined, AdSize(0, 0));
  ServiceFade::HideLoadingUI();
  ServiceFade::FadeScreen(0, 0.5f, nullptr);
}

void HiddenInformation::ShowWindow(const std::string& backToSceneName) {
  WindowHolder::Hold<HiddenWindow>(backToSceneName);
  if (auto* lifecycle = BannerLifecycle()) lifecycle->OverrideSettings(std::nullopt, AdPosition::Undefined, AdSize(0, 0));
  ServiceFade::FadeScreen(0, 0.5f, nullptr);
}

}  // namespace QEV
