#pragma once
// The order the UI is drawn in, bottom first, and so the order pointer hits
// are tested in, top first: screen canvases by sorting order (higher on top;
// on equal orders the later created on top), and inside a canvas its
// graphics depth first in hierarchy order (later on top). Nested canvases
// draw with the canvas at their root. Inactive objects are left out.
#include <vector>

namespace engine {

class Canvas;
class Graphic;

class UIDrawOrder {
 public:
  UIDrawOrder() = delete;

  // Active and enabled root canvases, bottom first.
  static std::vector<Canvas*> Canvases();
  // The canvas's active graphics (enabled or not), bottom first.
  static std::vector<Graphic*> Graphics(const Canvas& canvas);
};

}  // namespace engine
