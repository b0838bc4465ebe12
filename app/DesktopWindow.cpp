/*
 * Shows the engine's frames in an SDL window and feeds the window's events back to the engine.
 * Open builds the SDL objects into Parts, which owns them and frees them when the window object
 * goes. The frame loop calls Pump before the engine steps, so that input counts for that step, and
 * Present afterwards to draw the result. The two share only Parts: Pump keeps the held button
 * there, Present the pixel buffer and its texture.
 */
#include "app/DesktopWindow.h"

#include <SDL.h>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/platform/Application.h"
#include "engine/render/FrameRenderer.h"

namespace ollop {

// Made only after SDL's video subsystem has started, because the destructor always shuts it down
// once.
struct DesktopWindow::Parts {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  engine::image::Pixels frame;
  bool held = false;

  // Freed in reverse order of making: the texture belongs to the renderer, and the renderer to the
  // window. Each may be null when Open stopped half way.
  ~Parts() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

// Window pixels run from the top down; screen points from the bottom up.
engine::Vector2 ScreenPoint(int x, int y) {
  // The - 1 maps rows onto rows: at height 720, y = 0 becomes 719 and y = 719 becomes 0.
  return {static_cast<float>(x), static_cast<float>(engine::Screen::height() - 1 - y)};
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(std::string& error) {
  // Only a real display: no window on an off-screen or dummy driver.
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  // A driver chosen in the environment wins. Otherwise Wayland is tried first, with X11 behind it,
  // when a Wayland display is named.
  if (!SDL_getenv("SDL_VIDEODRIVER"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11" : "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  auto parts = std::make_unique<Parts>();
  parts->window = SDL_CreateWindow("Ollop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, engine::Screen::width(),
                                   engine::Screen::height(), SDL_WINDOW_RESIZABLE);
  if (parts->window) parts->renderer = SDL_CreateRenderer(parts->window, -1, 0);
  if (!parts->window || !parts->renderer) {
    // Copied before the return destroys parts, whose SDL calls could replace the message.
    error = SDL_GetError();
    return nullptr;
  }
  // make_unique cannot reach the private constructor, hence the plain new.
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(parts)));
}

DesktopWindow::DesktopWindow(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

// Defined here, where Parts is complete; unique_ptr needs that to delete it.
DesktopWindow::~DesktopWindow() = default;

void DesktopWindow::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        engine::Application::Quit();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
          engine::Pointer::Press(ScreenPoint(event.button.x, event.button.y));
          parts_->held = true;
        }
        break;
      case SDL_MOUSEMOTION:
        // Motion counts only during a drag that began with a left press in this window.
        if (parts_->held) engine::Pointer::Move(ScreenPoint(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && parts_->held) {
          // Moves to the release point first, so the drag ends where the button came up even if no
          // motion event reported it.
          engine::Pointer::Move(ScreenPoint(event.button.x, event.button.y));
          engine::Pointer::Release();
          parts_->held = false;
        }
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat)
          engine::Input::InjectKeyDown(engine::KeyCode::Escape);
        break;
      case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_ESCAPE) engine::Input::InjectKeyUp(engine::KeyCode::Escape);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && event.window.data1 > 0 && event.window.data2 > 0)
          engine::Screen::SetResolution(event.window.data1, event.window.data2);
        break;
      default:
        break;
    }
  }
}

void DesktopWindow::Present() {
  engine::FrameRenderer::DrawInto(parts_->frame);
  const engine::image::Pixels& frame = parts_->frame;
  // The texture is kept between frames and made anew only when the frame size changes, as after a
  // resize. If making it fails, the null pointer brings another try at the next frame.
  if (!parts_->texture || parts_->textureWidth != frame.width || parts_->textureHeight != frame.height) {
    if (parts_->texture) SDL_DestroyTexture(parts_->texture);
    // Bytes R, G, B, A in memory.
    parts_->texture = SDL_CreateTexture(parts_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                        frame.width, frame.height);
    parts_->textureWidth = frame.width;
    parts_->textureHeight = frame.height;
  }
  if (!parts_->texture) return;
  SDL_UpdateTexture(parts_->texture, nullptr, frame.rgba.data(), frame.width * 4);
  SDL_RenderClear(parts_->renderer);
  SDL_RenderCopy(parts_->renderer, parts_->texture, nullptr, nullptr);
  SDL_RenderPresent(parts_->renderer);
}

}  // namespace ollop
