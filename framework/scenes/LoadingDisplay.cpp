#include "framework/scenes/LoadingDisplay.h"

#include <cstdio>

#include "engine/objects/SceneObject.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace QEV::SceneManagement {
namespace {

template <class T>
engine::Delegate<void(float)> Listener(T* component, void (T::*method)(float)) {
  return engine::Delegate<void(float)>(component, method);
}

}  // namespace

void LoadingIndicator::Awake() { indicator = GetComponent<engine::Image>(); }

void LoadingIndicator::OnEnable() {
  if (indicator) indicator->SetFillAmount(0);
  SceneLoaderBase::OnLoadProgressChange() += Listener(this, &LoadingIndicator::OnProgress);
}

void LoadingIndicator::OnDisable() {
  SceneLoaderBase::OnLoadProgressChange() -= Listener(this, &LoadingIndicator::OnProgress);
}

void LoadingIndicator::OnProgress(float percent) {
  if (indicator) indicator->SetFillAmount(percent);
}

void LoadingPercent::Awake() { percent_field = GetComponent<engine::Text>(); }

void LoadingPercent::OnEnable() {
  if (percent_field) percent_field->SetText("");
  SceneLoaderBase::OnLoadProgressChange() += Listener(this, &LoadingPercent::OnProgress);
}

void LoadingPercent::OnDisable() {
  SceneLoaderBase::OnLoadProgressChange() -= Listener(this, &LoadingPercent::OnProgress);
}

void LoadingPercent::OnProgress(float percent) {
  if (!percent_field) return;
  char text[48];
  std::snprintf(text, sizeof(text), "%.1f%%", static_cast<double>(percent) * 100.0);
  percent_field->SetText(text);
}

void LoadingProgressRect::Awake() { transform = gameObject().rectTransform(); }

void LoadingProgressRect::OnEnable() {
  OnProgress(0);
  SceneLoaderBase::OnLoadProgressChange() += Listener(this, &LoadingProgressRect::OnProgress);
}

void LoadingProgressRect::OnDisable() {
  SceneLoaderBase::OnLoadProgressChange() -= Listener(this, &LoadingProgressRect::OnProgress);
}

void LoadingProgressRect::OnProgress(float percent) {
  if (transform) transform->SetAnchorMax({percent, 1});
}

}  // namespace QEV::SceneManagement
