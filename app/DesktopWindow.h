#pragma once
// The player's --window: a desktop window that shows each drawn frame, with
// the mouse as the pointer (press, drag, release), Escape as the back key
// and the window's size as the screen size. Headless is the default; this
// is for a person who wants to see and tap.
#include <memory>
#include <string>

namespace ollop {

class DesktopWindow {
 public:
  // Opens a window of the screen's size; null with the reason when there is
  // no display (or it cannot be opened).
  static std::unique_ptr<DesktopWindow> Open(std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Hands the window's input to the engine for the next frame: mouse to the
  // pointer, Escape to the back key, a resize to the screen, closing the
  // window to a quit.
  void Pump();
  // Shows the frame as the engine draws it now.
  void Present();

 private:
  struct Parts;
  explicit DesktopWindow(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace ollop
