#pragma once
// The software renderer: draws the current frame into RGBA pixels at the
// screen's size. Nothing is drawn unless this is called.
//
// What a frame is made of, in order:
// - the active and enabled cameras from the lowest depth up: each clears to
//   its background colour (clear flags SolidColor), draws every active and
//   enabled sprite renderer by sorting layer (the project's list,
//   SortingLayer), then order, then farther z first (equal keys in creation
//   order), each sprite's texture pixels nearest-sampled and tinted by its
//   colour; then blurs the picture when its object has an enabled blur effect;
// - the screen-space canvases in UI drawing order (UiDrawOrder): images with
//   colour, sprite and fill, texts in the built-in face, clipped by masks,
//   faded by canvas groups;
// - the last immediate-mode GUI pass (engine/gui/Gui.h) on top.
// The picture is opaque: black where no camera cleared. World-space canvases,
// meshes and particles are not drawn.
#include "engine/core/Math.h"
#include "engine/render/ImageCodec.h"

namespace engine {

class FrameRenderer {
 public:
  FrameRenderer() = delete;
  // The frame at the screen's size times `scale` (1 to 8, and within the
  // image size limit), rows from the top down.
  static image::Pixels Draw(int scale = 1);
  // The same into `frame`, reusing its buffer (for drawing frame after frame).
  static void DrawInto(image::Pixels& frame, int scale = 1);
  // The pixel of a drawn frame at a screen point in its pixels (origin lower
  // left, as screen points are); points outside are clamped to the edge.
  static Color32 PixelAt(const image::Pixels& frame, int x, int y);
};

}  // namespace engine
