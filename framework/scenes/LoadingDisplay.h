#pragma once
// The loading display of a scene: components that follow the load progress
// of the running switch (SceneLoaderBase::OnLoadProgressChange) while enabled.
#include "engine/core/Object.h"
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QEV::SceneManagement {

// Fills its object's image by the progress.
class LoadingIndicator : public engine::Component {
 public:
  engine::Ref<engine::Image> indicator;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnProgress(float percent);
};

// Writes the progress as a percentage with one decimal ("42.5%") in its
// object's text; empty until the first value.
class LoadingPercent : public engine::Component {
 public:
  engine::Ref<engine::Text> percent_field;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnProgress(float percent);
};

// Stretches its object's rectangle from the left edge to the progress.
class LoadingProgressRect : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> transform;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnProgress(float percent);
};

}  // namespace QEV::SceneManagement
