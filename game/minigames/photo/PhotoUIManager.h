#pragma once
// The photo hunt's overlay: the task panel with the picture of what to
// photograph next (shown and hidden by its animator's "IsShow"), the camera
// flash, the finished photo, the level timer and the result panel. The last
// one created is `Instance` until it is destroyed.
#include "engine/animation/Animator.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/pieces/ResultPanelUI.h"
#include "game/pieces/UITimer.h"

namespace QEV {

class PhotoUIManager : public engine::Component {
 public:
  static constexpr const char* kShowParameter = "IsShow";
  static constexpr const char* kFlashSound = "PhotoSound";
  static constexpr float kFlashVolume = 1.0f;

  engine::Ref<engine::Image> _taskPanelContainer;
  // Carries an image and a clip animation.
  engine::Ref<engine::SceneObject> _photo;
  engine::Ref<engine::ClipAnimation> _flashAnimation;
  engine::Ref<engine::Animator> _taskPanelAnimator;
  engine::Ref<UITimer> _timer;
  engine::Ref<ResultPanelUI> _resultPanel;

  static PhotoUIManager* Instance() { return instance_.get(); }

  void SetTask(engine::Ref<engine::Sprite> taskPhoto);
  void ShowHideTaskPanel(bool isShow);
  // The shutter sound and the flash.
  void BlinkFlash();
  // Shows the photo and plays its animation; gives the clip's length in
  // seconds (0 without one).
  float ShowPhoto(engine::Ref<engine::Sprite> photo);
  ResultPanelUI* GetResultPanel() const { return _resultPanel.get(); }
  UITimer* GetTimer() const { return _timer.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<PhotoUIManager> instance_;
  engine::Ref<engine::ClipAnimation> _photoAnimation;
  engine::Ref<engine::Image> _photoImage;
};

}  // namespace QEV
