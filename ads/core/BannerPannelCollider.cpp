/*
 * Turns the banner's pixel rectangle into world units through a camera, then sizes, shifts and
 * moves a box collider to match. Awake must run first, because it finds the collider and the
 * camera that BannerUpdated uses; without a collider an update does nothing.
 */
#include "ads/core/BannerPannelCollider.h"

#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"

namespace QEV::ADS::Core {

void BannerPannelCollider::Awake() {
  collider2d = GetComponent<engine::BoxCollider2D>();
  engine::Camera* camera = engine::Camera::main();
  // With no main camera, the first of the existing cameras serves instead.
  if (!camera) {
    auto all = engine::Camera::allCameras();
    if (!all.empty()) camera = all.front();
  }
  mainCamera = camera;
}

void BannerPannelCollider::BannerUpdated(engine::Vector2 size_px, engine::Vector2 anchor) {
  if (!collider2d) return;
  engine::Vector2 size, position;
  if (mainCamera) {
    engine::Vector3 origin = mainCamera->ScreenToWorldPoint({0, 0, 0});
    engine::Vector3 corner = mainCamera->ScreenToWorldPoint({size_px.x, size_px.y, 0});
    // ScreenToWorldPoint gives places, not lengths, so the origin is subtracted to cancel the
    // camera's own position.
    size = {corner.x - origin.x, corner.y - origin.y};
    engine::Vector3 at = mainCamera->ScreenToWorldPoint(
        {anchor.x * static_cast<float>(engine::Screen::width()), anchor.y * static_cast<float>(engine::Screen::height()), 0});
    position = {at.x, at.y};
  }
  // A margin of the banner's height on both sides; SetSize keeps it non-negative.
  collider2d->SetSize({size.x + margin * size.y, size.y + margin * size.y});
  // The object sits on the anchor point at the screen's edge, so the box moves inwards by half the
  // banner's size. Anchor (0.5, 0) gives an offset of (0, size.y / 2); anchor y 1 gives -size.y /
  // 2.
  collider2d->SetOffset({size.x / 2 * (1 - 2 * anchor.x), size.y / 2 * (1 - 2 * anchor.y)});
  transform().SetPosition({position.x, position.y, 0});
}

}  // namespace QEV::ADS::Core
