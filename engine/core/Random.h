#pragma once
// The one seedable random source of the game.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  // An integer in [min, max): never gives max (gives min when max <= min).
  static int Range(int min, int max);
  // A float in [min, max]: either end may come.
  static float Range(float min, float max);
  // A float in [0, 1]: either end may come.
  static float value() { return Range(0.0f, 1.0f); }
  // A float in [0, 1): never gives 1, so that "fraction() < p" holds always
  // for p = 1 and never for p = 0.
  static float fraction();
  // How many draws were made since start (tests check that none was made).
  static uint64_t drawCount();
};

}  // namespace engine
