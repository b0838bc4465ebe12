#pragma once
// The root of a UI tree and the records that travel with it: how it is
// scaled to the screen and that it takes pointer hits.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/objects/Component.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
 public:
  RenderMode renderMode() const { return renderMode_; }
  // A screen-space canvas on a top rectangle spans the screen.
  void SetRenderMode(RenderMode mode);
  int sortingOrder() const { return sortingOrder_; }
  // Kept in the 16-bit range the drawing order is stored in.
  void SetSortingOrder(int order);

 protected:
  void Awake() override;

 private:
  void ApplyScreenSizing();

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
};

class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  Vector2 referenceResolution_{800, 600};
};

// Marks a canvas whose graphics take pointer hits.
class GraphicRaycaster final : public Component {};

}  // namespace engine
