/*
 * Saves the screen as PNG files when a hotkey is pressed, either once at the current size or as a
 * series over a list of resolutions. Create binds both handlers to the key listener and the
 * destructor unbinds them. A series runs as a coroutine that shares ownership of the taker, and
 * canGetShot blocks a second series until the first has put the screen back.
 */
#include "framework/utils/ScreenShootTaker.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Clock.h"
#include "engine/render/ScreenCapture.h"
#include "foundation/core/RoutineHandler.h"
#include "framework/ui/KeyListener.h"

namespace QEV {

std::shared_ptr<ScreenShootTaker> ScreenShootTaker::Create(engine::KeyCode resizedCapture,
                                                           engine::KeyCode notResizedCapture, bool lockingAspects) {
  // The taker must be owned by a shared pointer, because TakeScreenShot calls shared_from_this.
  auto taker = std::make_shared<ScreenShootTaker>();
  taker->lockingAspects = lockingAspects;
  if (notResizedCapture == engine::KeyCode::None) return taker;
  taker->resizedCaptureHotkey = resizedCapture;
  taker->defaultCaptureHotkey = notResizedCapture;
  // The delegates are given a raw pointer, which does not keep the taker alive, so the destructor
  // has to remove them.
  KeyListener::AddKey(resizedCapture,
                      engine::Delegate<void(engine::KeyCode)>(taker.get(), &ScreenShootTaker::TakeScreenShot));
  KeyListener::AddKey(notResizedCapture,
                      engine::Delegate<void(engine::KeyCode)>(taker.get(), &ScreenShootTaker::TakeDefaultScreenShot));
  taker->registered_ = true;
  return taker;
}

ScreenShootTaker::~ScreenShootTaker() {
  if (!registered_) return;
  KeyListener::OnKeyPressed -= engine::Delegate<void(engine::KeyCode)>(this, &ScreenShootTaker::TakeScreenShot);
  KeyListener::OnKeyPressed -= engine::Delegate<void(engine::KeyCode)>(this, &ScreenShootTaker::TakeDefaultScreenShot);
}

std::string ScreenShootTaker::ShotName() {
  const auto local = engine::Clock::UtcNow() + engine::Clock::LocalOffset();
  const auto sinceMidnight = local - std::chrono::floor<std::chrono::days>(local);
  const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(sinceMidnight)};
  char text[16];
  std::snprintf(text, sizeof(text), "%02d-%02d-%02d", static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
  return std::string("Sccreenshot_") + text;
}

void ScreenShootTaker::TakeDefaultScreenShot(engine::KeyCode key) {
  if (key != defaultCaptureHotkey) return;
  const std::string name = ShotName();
  engine::Log::Info("Screen shot taken: " + name);
  engine::ScreenCapture::CaptureScreenshot(
      name + "(" + std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height()) + ").png", 1);
}

void ScreenShootTaker::TakeScreenShot(engine::KeyCode key) {
  if (key != resizedCaptureHotkey || !canGetShot) return;
  canGetShot = false;
  RoutineHandler::Start(Series(shared_from_this()));
}

engine::Routine ScreenShootTaker::Series(std::shared_ptr<ScreenShootTaker> self) {
  // Taken once, so all files of a series carry the same time and differ only in their resolution
  // part.
  const std::string name = ShotName();
  engine::Log::Info("Screen shot taken: " + name);
  self->OnScreenShutter.Invoke(true);
  // The size is read before the loop changes it, so that it can be restored at the end.
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  // A square screen has aspect 1 and does not count as horizontal.
  const bool horizontal = aspect > 1;
  // Gives listeners of OnScreenShutter the rest of this frame to hide their overlays.
  co_await engine::WaitForEndOfFrame{};
  for (const ScreenResolution& resolution : self->resolutions) {
    if (!resolution.SetScreen(aspect, horizontal, self->lockingAspects)) continue;
    const std::string file = name + resolution.ToString(horizontal) + ".png";
    // Waits for a frame to end after the size change before capturing.
    co_await engine::WaitForEndOfFrame{};
    engine::ScreenCapture::CaptureScreenshot(file, resolution.scale);
    // Lets another frame end before the next size is set.
    co_await engine::WaitForEndOfFrame{};
  }
  engine::Screen::SetResolution(width, height, false);
  self->OnScreenShutter.Invoke(false);
  self->canGetShot = true;
}

}  // namespace QEV
