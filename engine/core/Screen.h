#pragma once
// The screen the game draws on. Headless it is a size the player sets.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static void SetResolution(int width, int height);
};

}  // namespace engine
