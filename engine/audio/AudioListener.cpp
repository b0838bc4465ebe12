/*
 * Keeps one process-wide volume and pause flag, at first 1 and not paused.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct State {
  float volume = 1;
  bool paused = false;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

float AudioListener::volume() { return state().volume; }

// NaN is caught first because clamp would let it through.
void AudioListener::SetVolume(float volume) { state().volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

bool AudioListener::pause() { return state().paused; }

void AudioListener::SetPause(bool paused) { state().paused = paused; }

}  // namespace engine
