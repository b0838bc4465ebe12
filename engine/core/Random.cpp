/*
 * Draws from one shared 64-bit Mersenne Twister that starts from a fixed seed, so its sequence
 * repeats from run to run. Seeding restarts the sequence but leaves the draw count as it was.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
struct State {
  std::mt19937_64 engine{0x5eedULL};
  uint64_t draws = 0;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void Random::Seed(uint64_t seed) { state().engine.seed(seed); }

int Random::Range(int min, int max) {
  // Counted before the early return, so an empty range counts as a draw although the engine does
  // not advance.
  ++state().draws;
  if (max <= min) return min;
  std::uniform_int_distribution<int64_t> dist(min, static_cast<int64_t>(max) - 1);
  return static_cast<int>(dist(state().engine));
}

float Random::Range(float min, float max) {
  ++state().draws;
  if (max <= min) return min;
  // Draw on a closed grid so both ends can come.
  constexpr uint64_t kSteps = 1ULL << 24;
  std::uniform_int_distribution<uint64_t> dist(0, kSteps);
  float t = static_cast<float>(dist(state().engine)) / static_cast<float>(kSteps);
  return min + (max - min) * t;
}

float Random::fraction() {
  ++state().draws;
  constexpr uint64_t kSteps = 1ULL << 24;  // exact in a float
  // The top step is left out: the largest result is (2^24 - 1) / 2^24, just below 1.
  std::uniform_int_distribution<uint64_t> dist(0, kSteps - 1);
  return static_cast<float>(dist(state().engine)) / static_cast<float>(kSteps);
}

uint64_t Random::drawCount() { return state().draws; }

}  // namespace engine
