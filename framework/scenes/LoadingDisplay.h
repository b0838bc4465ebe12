#pragma once
// The loading display of a scene: components that follow the load progress
// of the running switch (SceneLoaderBase::OnLoadProgressChange) while enabled.
#include "engine/core/Object.h"
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QEV::SceneManagement {

// Follows the load progress while enabled: shows the start state when
// enabled, then every reported value.
class LoadingProgressListener : public engine::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
  // What the display shows before the first value.
  virtual void ShowStart() = 0;
  virtual void OnProgress(float percent) = 0;

 private:
  void Progress(float percent) { OnProgress(percent); }
};

// Fills its object's image by the progress.
class LoadingIndicator : public LoadingProgressListener {
 public:
  engine::Ref<engine::Image> indicator;

 protected:
  void Awake() override;
  void ShowStart() override;
  void OnProgress(float percent) override;
};

// Writes the progress as a percentage with one decimal ("42.5%") in its
// object's text; empty until the first value.
class LoadingPercent : public LoadingProgressListener {
 public:
  engine::Ref<engine::Text> percent_field;

 protected:
  void Awake() override;
  void ShowStart() override;
  void OnProgress(float percent) override;
};

// Stretches its object's rectangle from the left edge to the progress.
class LoadingProgressRect : public LoadingProgressListener {
 public:
  engine::Ref<engine::RectTransform> transform;

 protected:
  void Awake() override;
  void ShowStart() override { OnProgress(0); }
  void OnProgress(float percent) override;
};

}  // namespace QEV::SceneManagement
