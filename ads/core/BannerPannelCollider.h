#pragma once
// Keeps a 2D box collider over the small banner's screen area, so taps on the
// banner do not reach the game below it.
#include "ads/core/BannerListener.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace QEV::ADS::Core {

class BannerPannelCollider : public BannerListener {
 public:
  // Extra room around the banner, as a fraction of its height.
  float margin = 0.2f;
  engine::Ref<engine::BoxCollider2D> collider2d;
  engine::Ref<engine::Camera> mainCamera;

  void BannerUpdated(engine::Vector2 size_px, engine::Vector2 anchor) override;

 protected:
  void Awake() override;
};

}  // namespace QEV::ADS::Core
