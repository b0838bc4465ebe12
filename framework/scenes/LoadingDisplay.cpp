/*
 * Shows the progress of a scene switch, a fraction where 1 is full, as an image fill, a text or a
 * stretched rectangle. Awake fetches the target to draw on, and a missing one is skipped. Enabling
 * draws the start state and then subscribes to the loader's progress event; disabling
 * unsubscribes.
 */
#include "framework/scenes/LoadingDisplay.h"

#include <cstdio>

#include "engine/objects/SceneObject.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace QEV::SceneManagement {

void LoadingProgressListener::OnEnable() {
  // Drawn before subscribing, so the start state cannot overwrite a reported value.
  ShowStart();
  SceneLoaderBase::OnLoadProgressChange() += engine::Delegate<void(float)>(this, &LoadingProgressListener::Progress);
}

void LoadingProgressListener::OnDisable() {
  SceneLoaderBase::OnLoadProgressChange() -= engine::Delegate<void(float)>(this, &LoadingProgressListener::Progress);
}

void LoadingIndicator::Awake() { indicator = GetComponent<engine::Image>(); }

void LoadingIndicator::ShowStart() { OnProgress(0); }

void LoadingIndicator::OnProgress(float percent) {
  if (indicator) indicator->SetFillAmount(percent);
}

void LoadingPercent::Awake() { percent_field = GetComponent<engine::Text>(); }

void LoadingPercent::ShowStart() {
  if (percent_field) percent_field->SetText("");
}

void LoadingPercent::OnProgress(float percent) {
  if (!percent_field) return;
  char text[48];
  // 0.425 becomes "42.5%".
  std::snprintf(text, sizeof(text), "%.1f%%", static_cast<double>(percent) * 100.0);
  percent_field->SetText(text);
}

void LoadingProgressRect::Awake() { transform = gameObject().rectTransform(); }

void LoadingProgressRect::OnProgress(float percent) {
  if (transform) transform->SetAnchorMax({percent, 1});
}

}  // namespace QEV::SceneManagement
